// Replays that play others: a played replay starts on the frame its scene loads, so its own frame numbers mean
// the same whether it runs alone or inside a longer run; it ends at its length or when the play after it takes
// over; and every way of naming a replay that cannot be played is refused at load with one line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using tesmora::test::WriteFile;

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Scenes A, B and C (empty) and a folder for replays; "expect frame N loadscene NAME" asks for a load after frame
// N, which the scene manager applies at the end of frame N + 1, as a level exit does.
class ReplayChainTest : public ::testing::Test {
protected:
    ReplayChainTest() : _oldRoot(SceneManager::ContentRoot()) {
        fs::create_directories(_content / "scenes");
        fs::create_directories(_content / "replays");
        for (const char* name : {"A", "B", "C"})
            WriteFile(_content / "scenes" / (std::string(name) + ".scene.json"), R"({"objects": []})");
        SceneManager::SetContentRoot(_content.Path());
        ReplayExpectations::Register("loadscene", [](const ReplayContext&, const ReplayExpectation& x) -> ReplayResult {
            if (x.Args.size() != 1 || !SceneManager::LoadScene(x.Args[0])) return ReplayProblem("no such scene");
            return std::nullopt;
        });
    }
    ~ReplayChainTest() override {
        ReplayExpectations::Unregister("loadscene");
        SceneManager::SetContentRoot(_oldRoot);
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = _content / "replays" / name;
        WriteFile(file, text);
        return file;
    }
    // Loads `file` and runs it from `scene`, as the headless run does; `framesRun` gets the frames that ran.
    std::vector<std::string> Run(const fs::path& file, const std::string& scene, int* framesRun = nullptr) {
        const auto replay = Replay::Load(file);
        if (!replay) return {"did not load"};
        tesmora::test::TestWorld world;
        world.Engine().GetClock().FixedDeltaTime = tesmora::test::TestWorld::Dt;
        SceneManager::LoadScene(scene);
        return RunReplay(world.Engine(), *replay, 0, framesRun);
    }

    tesmora::test::TempFolder _content;
    fs::path _oldRoot;
};

// Its key presses and its checks on its own frames: they hold only if frame 1 is the frame its scene loaded in.
const char* PlayedInB = R"(scene B
frames 5
frame 1 key down Z
frame 2 key down X
frame 4 key up X
expect frame 1 scene B
expect frame 1 key released X
expect frame 2 key held Z
expect frame 2 key down X
expect frame 3 key held X
expect frame 4 key up X
expect end key released X
)";

TEST_F(ReplayChainTest, APlayedReplayMeansTheSameFramesAsWhenItRunsAlone) {
    const fs::path played = Write("b.replay", PlayedInB);
    int alone = 0;
    EXPECT_EQ(Lines(Run(played, "B", &alone)), "");
    EXPECT_EQ(alone, 5);

    // B loads at the end of frame 11: that is the played replay's frame 1, and the run stops after its frame 5.
    const fs::path outer = Write("outer.replay", "scene A\nframes 100\nexpect frame 10 loadscene B\nplay b.replay\n"
                                                 "expect end scene B\n");
    int chained = 0;
    EXPECT_EQ(Lines(Run(outer, "A", &chained)), "");
    EXPECT_EQ(chained, 15);
}

TEST_F(ReplayChainTest, APlayEndsWhenThePlayAfterItFeedsItsFirstEvent) {
    // b checks at its frame 15 and at its end (its frame 20) that Y is up; c presses Y at its frame 3. B loads at
    // the end of frame 2, C at the end of frame 13, so c's frame 3 is frame 15 and b ends after frame 14, its own
    // frame 13: the frame 15 check is never made, the end check is made then and holds.
    Write("b.replay", "scene B\nframes 20\nexpect frame 15 key released Y\nexpect end key released Y\n");
    Write("c.replay", "scene C\nframes 4\nframe 3 key down Y\nexpect end key held Y\n");
    const fs::path outer = Write("outer.replay", "scene A\nframes 100\nexpect frame 1 loadscene B\n"
                                                 "expect frame 12 loadscene C\nplay b.replay\nplay c.replay\n");
    int frames = 0;
    EXPECT_EQ(Lines(Run(outer, "A", &frames)),
              "b.replay:3: expect frame 15 key released Y: never checked: the play after it took over after its "
              "frame 13\n");
    EXPECT_EQ(frames, 16);
}

TEST_F(ReplayChainTest, APlayWhoseSceneNeverLoadsFailsAtTheLimit) {
    Write("b.replay", PlayedInB);
    Write("c.replay", "scene C\nframes 4\nexpect end scene C\n");
    // B loads, C never does; the run goes on to its limit.
    const fs::path outer = Write("outer.replay", "scene A\nframes 40\nexpect frame 2 loadscene B\nplay b.replay\n"
                                                 "play c.replay\n");
    int frames = 0;
    EXPECT_EQ(Lines(Run(outer, "A", &frames)),
              "c.replay: never played: scene \"C\" did not load after the play before it by frame 40 (the run's "
              "limit)\n");
    EXPECT_EQ(frames, 40);
    // Cut short by the limit: what it checks later is reported, not passed over.
    const fs::path tight = Write("tight.replay", "scene A\nframes 14\nexpect frame 10 loadscene B\nplay b.replay\n");
    const std::string failures = Lines(Run(tight, "A"));
    EXPECT_NE(failures.find("b.replay: cut short at its frame 4 of 5 by the run's limit of 14 frames"),
              std::string::npos)
        << failures;
}

TEST_F(ReplayChainTest, AReplayThatCannotBePlayedIsRefusedWithOneLine) {
    struct Case {
        const char* played;      // b.replay's text; none: no such file
        const char* outerExtra;  // more lines of the outer replay
        const char* error;       // a line the load logs
    };
    const Case cases[] = {
        {nullptr, "", "outer.replay:3: \"play b.replay\" names no replay file"},
        {"frames 3\nexpect end scene B\n", "", "outer.replay:3: \"play b.replay\" names no scene"},
        {"scene B\nsaves ../saves/X\nframes 3\nexpect end scene B\n", "",
         "outer.replay:3: \"play b.replay\" brings saves \"../saves/X\""},
        {"scene B\ntouchscreen on\nframes 3\nexpect end scene B\n", "touchscreen off\n",
         "outer.replay:3: \"play b.replay\" says touchscreen on (expected off"},
        {"scene B\nlanguage Turkish\nframes 3\nexpect end scene B\n", "language English\n",
         "outer.replay:3: \"play b.replay\" says language Turkish (expected English"},
        {"scene B\nframes 3\nplay outer.replay\n", "",
         "b.replay:3: \"play outer.replay\" plays round a cycle: outer.replay -> b.replay -> outer.replay"},
        {"scene B\nframes 3\nplay b.replay\n", "", "b.replay:3: \"play b.replay\" plays round a cycle: b.replay -> b.replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fs::remove(_content / "replays" / "b.replay");
        if (c.played) Write("b.replay", c.played);
        const fs::path outer = Write("outer.replay", std::string("scene A\nframes 9\nplay b.replay\n") + c.outerExtra);
        LogCapture log;
        EXPECT_FALSE(Replay::Load(outer));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.error)) << (log.Entries().empty() ? "" : log.Entries()[0].Text);
    }
}

TEST_F(ReplayChainTest, PlayLinesParseAndNeedALimit) {
    auto parsed = Replay::Parse("scene A\nplay b.replay\nexpect end scene A\n", "x.replay");
    ASSERT_FALSE(parsed.Result);
    EXPECT_EQ(Lines(parsed.Errors), "x.replay:2: \"play\" needs \"frames N\" in the same replay (the most frames the "
                                    "run may take)\n");
    parsed = Replay::Parse("play /tmp/b.replay\nframes 3\n", "x.replay");
    EXPECT_EQ(Lines(parsed.Errors), "x.replay:1: \"play\" needs a replay file relative to this replay's folder (got "
                                    "\"/tmp/b.replay\")\n");
    parsed = Replay::Parse("frames 30\nplay \"levels/b one.replay\"\nplay c.replay\n", "x.replay");
    ASSERT_TRUE(parsed.Result);
    ASSERT_EQ(parsed.Result->Plays.size(), 2u);
    EXPECT_EQ(parsed.Result->Plays[0].File, "levels/b one.replay");
    EXPECT_EQ(parsed.Result->Plays[1].Line, 3);
    // Written back, the plays come out as they went in; and a replay that only plays others can still fail.
    const auto again = Replay::Parse(parsed.Result->ToText(), "x.replay");
    ASSERT_TRUE(again.Result);
    EXPECT_EQ(again.Result->Plays[0].File, "levels/b one.replay");
    EXPECT_EQ(again.Result->Plays.size(), 2u);
    EXPECT_EQ(parsed.Result->NothingToCheck(), "");
}

}  // namespace
