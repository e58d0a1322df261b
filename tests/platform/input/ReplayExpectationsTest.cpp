#include "platform/input/ReplayExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ReplayPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/support/ReplayVerdict.h"

namespace {

using namespace tesmora::test::input;

class ReplayExpectationsTest : public InputTest {
protected:
    void SetUp() override { InputMapping::Current(); }
    void TearDown() override {
        ReplayExpectations::Unregister("frame-even");
        ReplayExpectations::Unregister("pressed-once");
    }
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
        void AfterFrame(const ReplayContext& c) override {
            for (KeyCode k : c.RunEngine.GetSystem<InputSystem>().GetKeyboard().KeysDownThisFrame()) downs.push_back(k);
        }
        ReplayResult Check(const ReplayContext&, const ReplayExpectation& x) override {
            auto key = KeyCodes::FromName(x.Args.at(0));
            const auto n = std::count(downs.begin(), downs.end(), *key);
            if (n == 1) return std::nullopt;
            return "went down " + std::to_string(n) + " times";
        }
    };
    int created = 0;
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
    const auto kinds = ReplayExpectations::Kinds();
    EXPECT_EQ(kinds, (std::vector<std::string>{"action", "key", "label", "log", "nolog", "overlap", "scene"}));
}

TEST_F(ReplayExpectationsTest, BuiltInKindsRefuseMalformedArguments) {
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

// Two unit boxes side by side along x: "Left" spans x -1..0 at the origin, "Right" starts where Left ends, a gap of
// 0.01 further on when moved; "Far" is well away. Labels: a plain one and a rich one (its tags are its text).
class ReplayObjectKindsTest : public ReplayExpectationsTest {
protected:
    void SetUp() override {
        ReplayExpectationsTest::SetUp();
        Box("Left", {-0.5f, 0.0f, 0.0f});
        right = &Box("Right", {0.5f, 0.0f, 0.0f});
        Box("Far", {0.0f, 0.0f, 10.0f});
        world->Create("Bare");
        world->CreateWith<Label>("Score").Text = "000120";
        world->CreateWith<RichLabel>("Title").Text = "<b>Level</b> 3";
    }
    GameObject& Box(const char* name, Vector3 at) {
        GameObject& o = world->Create(name);
        o.AddComponent<BoxCollider>();
        o.GetTransform().SetPosition(at);
        return o;
    }
    std::string Verdict(const std::string& statement) { return tesmora::test::ReplayVerdict(world->Engine(), statement); }
    GameObject* right = nullptr;
};

TEST_F(ReplayObjectKindsTest, OverlapComparesTheWorldBoxesOfTwoObjects) {
    const tesmora::test::VerdictCase touching[] = {
        {"expect end overlap Left Right", "holds"},            // faces meet at x 0: touching counts
        {"expect end overlap Right Left", "holds"},
        {"expect end overlap Left Far", "their boxes are apart: Left spans (-1, -0.5, -0.5) to (0, 0.5, 0.5), Far (-0.5, -0.5, 9.5) to (0.5, 0.5, 10.5)"},
        {"expect end overlap Left Nobody", "problem: there is no object named \"Nobody\""},
        {"expect end overlap Left Bare", "problem: \"Bare\" has no box collider"},
        {"expect end overlap Left", "problem: malformed (expected: overlap OBJECT OBJECT)"},
    };
    for (const auto& c : touching) EXPECT_EQ(Verdict(c.Statement), c.Verdict) << c.Statement;
    right->GetTransform().SetPosition({0.51f, 0.0f, 0.0f});   // a gap of 0.01 parts them
    EXPECT_EQ(Verdict("expect end overlap Left Right").rfind("their boxes are apart", 0), 0u);
}

TEST_F(ReplayObjectKindsTest, LabelReadsThePlainOrRichText) {
    const tesmora::test::VerdictCase cases[] = {
        {"expect end label Score 000120", "holds"},
        {"expect end label Score 120", "the label shows \"000120\""},              // exact unless "contains"
        {"expect end label Score contains 120", "holds"},
        {"expect end label Title \"<b>Level</b> 3\"", "holds"},
        {"expect end label Title contains \"Level 3\"", "the label shows \"<b>Level</b> 3\""},
        {"expect end label Left 0", "problem: \"Left\" has no label"},
        {"expect end label Nobody 0", "problem: there is no object named \"Nobody\""},
        {"expect end label Score", "problem: malformed (expected: label OBJECT TEXT, or label OBJECT contains TEXT)"},
        {"expect end label Score has 1", "problem: malformed"},
    };
    for (const auto& c : cases) EXPECT_EQ(Verdict(c.Statement).rfind(c.Verdict, 0), 0u) << c.Statement << ": " << Verdict(c.Statement);
}

// "X Y Z [D | DX DY DZ]": one distance is a sphere, three are a box, so a lane can be strict across and loose along.
TEST(ReplayWords, NearTakesOneDistanceOrOnePerAxis) {
    struct Case {
        const char* Words;
        Vector3 Seen;
        const char* Found;   // "" when it holds; "bad" when the words are refused
    };
    const Case cases[] = {
        {"1 2 3", {1.3f, 2.0f, 3.0f}, ""},                            // default 0.5
        {"1 2 3", {1.0f, 2.4f, 3.4f}, "it is at (1, 2.4, 3.4), 0.5656"},   // each axis within, the distance not
        {"1 2 3 0.1", {1.05f, 2.05f, 3.05f}, ""},
        {"1 2 3 0.1 0 5", {1.05f, 2.0f, 7.9f}, ""},
        {"1 2 3 0.1 0 5", {1.05f, 2.5f, 3.0f}, "it is at (1.05, 2.5, 3), off by (0.05, 0.5, 0)"},
        {"1 2 3 0.1 0 5", {1.2f, 2.0f, 3.0f}, "it is at (1.2, 2, 3), off by"},
        {"1 2", {}, "bad"},
        {"1 2 3 0.1 0.1", {}, "bad"},                                 // two tolerances: neither form
        {"1 2 3 -1", {}, "bad"},
        {"1 2 3 0.1 -0.1 0.1", {}, "bad"},
        {"1 2 x", {}, "bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Words);
        const auto parsed = Replay::Parse(std::string("expect end near ") + c.Words, "n");
        ASSERT_TRUE(parsed.Result);
        const auto want = replaywords::ReadNear(parsed.Result->Expectations[0], 0, 0.5f);
        if (std::string(c.Found) == "bad") {
            EXPECT_FALSE(want);
            continue;
        }
        ASSERT_TRUE(want);
        const ReplayResult found = replaywords::CheckNear(c.Seen, *want, "it is at");
        if (*c.Found == '\0') {
            EXPECT_FALSE(found) << found->Text;
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->Text.rfind(c.Found, 0), 0u) << found->Text;
        }
    }
}

}  // namespace

