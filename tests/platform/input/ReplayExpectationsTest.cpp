/*
 * Runs short replay texts on the test engine and compares the failure lines, to pin how
 * expectation kinds are registered, replaced, removed and called. A kind is either a function that
 * judges one expectation or a watcher that follows the frames of a run before it is asked. Both
 * return nothing for success or a reason, which the run puts after the file, line and text of the
 * expectation. Registrations outlast an engine restart, so the fixture removes them after each
 * test.
 */
#include "platform/input/ReplayExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ReplayPlayer.h"
#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class ReplayExpectationsTest : public InputTest {
protected:
    void SetUp() override { InputMapping::Current(); }
    // Both names are removed whichever test ran, so removing one that was not registered has to be
    // harmless. A leftover kind would also change the list of kinds that other tests compare.
    void TearDown() override {
        ReplayExpectations::Unregister("frame-even");
        ReplayExpectations::Unregister("pressed-once");
    }
    // A text that does not parse gives an empty list, which looks like a run without failures; the
    // EXPECT has already failed the test by then.
    std::vector<std::string> Run(const std::string& text) {
        auto parsed = Replay::Parse(text, "kinds.replay");
        EXPECT_TRUE(parsed.Result);
        return parsed.Result ? RunReplay(world->Engine(), *parsed.Result) : std::vector<std::string>{};
    }
};

TEST_F(ReplayExpectationsTest, GameCodeAddsKindsThatCheckTheEngine) {
    ReplayExpectations::Register("frame-even", [](const ReplayContext& c, const ReplayExpectation& x)
                                                   -> std::optional<std::string> {
        if (!x.Args.empty()) return "takes no arguments";
        // The condition reads the engine's clock but the message gives the run's own frame number.
        // The two agree here because the run begins with the engine's first frame.
        if (c.RunEngine.GetClock().FrameCount % 2 == 0) return std::nullopt;
        return "frame " + std::to_string(c.Frame) + " is odd";
    });
    EXPECT_TRUE(ReplayExpectations::IsRegistered("frame-even"));
    EXPECT_EQ(Run("expect frame 2 frame-even\nexpect frame 3 frame-even\nexpect frame 4 frame-even x\n"),
              (std::vector<std::string>{"kinds.replay:2: expect frame 3 frame-even: frame 3 is odd",
                                        "kinds.replay:3: expect frame 4 frame-even x: takes no arguments"}));
}

TEST_F(ReplayExpectationsTest, WatchersSeeEveryFrameOfTheirRunFromAFreshStart) {
    // "pressed-once KEY": the key went down in exactly one frame of the run so far.
    struct PressedOnce : ReplayWatcher {
        std::vector<KeyCode> downs;
        // KeysDownThisFrame holds the presses of one frame only, so they are gathered here frame
        // by frame for Check to count later.
        void AfterFrame(const ReplayContext& c) override {
            for (KeyCode k : c.RunEngine.GetSystem<InputSystem>().GetKeyboard().KeysDownThisFrame()) downs.push_back(k);
        }
        std::optional<std::string> Check(const ReplayContext&, const ReplayExpectation& x) override {
            auto key = KeyCodes::FromName(x.Args.at(0));
            const auto n = std::count(downs.begin(), downs.end(), *key);
            if (n == 1) return std::nullopt;
            return "went down " + std::to_string(n) + " times";
        }
    };
    int created = 0;
    // The factory refers to `created`, a local of this test, so it must not be called once the
    // test body has ended; TearDown unregisters it.
    ReplayExpectations::RegisterWatcher("pressed-once", [&](Engine&) {
        ++created;
        return std::make_unique<PressedOnce>();
    });
    const std::string text = "frame 2 key down E\nframe 3 key up E\nframe 5 key down E\nframe 6 key up E\n"
                             "expect frame 4 pressed-once E\nexpect frame 3 pressed-once E\nexpect end pressed-once E\n";
    EXPECT_EQ(Run(text), (std::vector<std::string>{"kinds.replay:7: expect end pressed-once E: went down 2 times"}));
    // One watcher per kind per run, not per expectation; a second run starts from scratch.
    EXPECT_EQ(created, 1);
    Restart();
    // Had the first run's watcher been kept, its two old presses would make all three checks fail
    // instead of one.
    EXPECT_EQ(Run(text).size(), 1u);
    EXPECT_EQ(created, 2);
}

TEST_F(ReplayExpectationsTest, RegisteringAgainReplacesAndUnregisterForgets) {
    ReplayExpectations::Register("frame-even", [](const ReplayContext&, const ReplayExpectation&) {
        return std::optional<std::string>("first");
    });
    ReplayExpectations::Register("frame-even", [](const ReplayContext&, const ReplayExpectation&) {
        return std::optional<std::string>("second");
    });
    EXPECT_EQ(Run("expect end frame-even\n"), (std::vector<std::string>{"kinds.replay:1: expect end frame-even: second"}));
    ReplayExpectations::Unregister("frame-even");
    EXPECT_FALSE(ReplayExpectations::IsRegistered("frame-even"));
    // The list is in alphabetical order and holds just the built-in kinds, so adding a built-in
    // kind means changing this line.
    const auto kinds = ReplayExpectations::Kinds();
    EXPECT_EQ(kinds, (std::vector<std::string>{"action", "key", "log", "nolog", "scene"}));
}

TEST_F(ReplayExpectationsTest, BuiltInKindsRefuseMalformedArguments) {
    // All of these lines parse: arguments are judged only when an expectation is checked, so each
    // bad one gives its own failure and the next is still checked.
    const auto failures = Run(R"(expect end scene
expect end log
expect end key pressed A
expect end key held Nope
expect end action Player1 Horizontal raw
expect end action Nobody Horizontal held
expect end action Player1 Shoot held
)");
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "kinds.replay:1: expect end scene: malformed (expected: scene NAME)",
                            "kinds.replay:2: expect end log: malformed (expected: log [info|warning|error] TEXT)",
                            "kinds.replay:3: expect end key pressed A: malformed (expected: key held|released|down|up KEY)",
                            "kinds.replay:4: expect end key held Nope: unknown key \"Nope\"",
                            "kinds.replay:5: expect end action Player1 Horizontal raw: malformed (expected: action "
                            "PLAYER ACTION held|released|down|up|positive|negative|raw V|value V)",
                            "kinds.replay:6: expect end action Nobody Horizontal held: no input player \"Nobody\"",
                            "kinds.replay:7: expect end action Player1 Shoot held: no input action \"Shoot\"",
                        }));
}

}  // namespace
