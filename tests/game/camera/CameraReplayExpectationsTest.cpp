// The camera's replay expectation kinds: what they report when the view or a wall differs, when the statement
// is malformed and when the level has no camera controller or no such wall.

#include "game/camera/CameraReplayExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/camera/AutoTransparent.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/time/Time.h"
#include "tests/game/camera/CameraTestRig.h"
#include "tests/game/camera/FadingWall.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Replay;
using tesmora::test::CameraTestRig;
using tesmora::test::TestWorld;

// Walks its object along +z at 3 units a second.
class Walker : public platform::Component {
public:
    void Update() override {
        // At 1/60 s a frame this is 3/60 = 0.05 units along +z, the movement the heading failure
        // below reports as (0, 0, 0.05).
        GetTransform().SetPosition(GetTransform().Position() + platform::Vector3{0, 0, 3.0f * platform::Time::DeltaTime()});
    }
};

// Each test sets up its scene in `world`, plays a short replay text against it through Run and
// compares the returned failure strings with a wanted list. gtest builds a new fixture for each
// test, so no object carries over from one to the next.
class CameraReplayExpectationsTest : public ::testing::Test {
protected:
    // Registration takes no fixture object, so its effect would outlast the test; TearDown has to
    // pair with it.
    void SetUp() override { GameEngine::RegisterCameraReplayExpectations(); }
    void TearDown() override { GameEngine::UnregisterCameraReplayExpectations(); }

    // Plays the text in the world as the test has left it, so turns and fades begun beforehand
    // carry on into the run. A parse error fails the test here but does not stop it; without a
    // result the single entry "unparsed" comes back, which also breaks the caller's size check.
    std::vector<std::string> Run(const std::string& text) {
        auto parsed = Replay::Parse(text, "test.replay");
        EXPECT_TRUE(parsed.Errors.empty()) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
        if (!parsed.Result) return {"unparsed"};
        return platform::RunReplay(world.Engine(), *parsed.Result);
    }
    // A substring match, so a failure may carry more text around the wanted part.
    static bool Says(const std::vector<std::string>& failures, const std::string& text) {
        return std::any_of(failures.begin(), failures.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    }

    TestWorld world;
};

TEST_F(CameraReplayExpectationsTest, MismatchesSayWhatWasFound) {
    CameraTestRig rig = CameraTestRig::Make(world);
    platform::GameObject& player = world.Create("Player");
    player.SetTag("Player");
    player.AddComponent<Walker>();
    platform::GameObject& wall = tesmora::test::MakeWall("Wall", {0, 0, 20}, {1, 1, 1}, tesmora::test::StoneMaterial());
    world.Step();
    // Left adds 90 degrees over about 60 frames: frame 10 falls inside the turn and frame 75 after
    // it.
    rig.Controller->Rotate(-1);
    // 0.1 s is about 6 frames, so the fade is long over when frame 30 is checked.
    wall.GetComponent<GameEngine::AutoTransparent>()->FadeOutDuration = 0.1f;
    wall.GetComponent<GameEngine::AutoTransparent>()->FadeOut();

    const std::vector<std::string> failures = Run(R"(frames 80
expect frame 10 camera rotating
expect frame 10 camera resting
expect frame 75 camera yaw 90
expect frame 75 camera yaw 45
expect frame 75 camera cumulative 0 90 0
expect frame 75 camera cumulative 0 -90 0
expect frame 75 camera heading left
expect frame 75 camera heading away
expect frame 30 transparency Wall faded
expect frame 30 transparency Wall opaque
expect frame 30 transparency Wall alpha 0.1
expect end camera starts 1
expect end camera ends 2
expect end camera lastend 0 90 0
expect end camera lastend 0 0 0
expect end camera ends 1 since 1
expect end camera ends 1 since 80
)");
    // A yaw-90 camera faces +x, so the walk along +z goes to its left, not away from it.
    const std::vector<std::string> wanted = {
        "test.replay:3: expect frame 10 camera resting: the camera is turning",
        "test.replay:5: expect frame 75 camera yaw 45: the camera pivot's yaw is 90",
        "test.replay:7: expect frame 75 camera cumulative 0 -90 0: the cumulative rotation is (0, 90, 0)",
        "test.replay:9: expect frame 75 camera heading away: the player moved (0, 0, 0.05) on the ground",
        "test.replay:11: expect frame 30 transparency Wall opaque: \"Wall\" has a material at alpha 0.1",
        // Counts begin with the run: the step's start came before it.
        "test.replay:13: expect end camera starts 1: the camera raised 0 RotationStart notices",
        "test.replay:14: expect end camera ends 2: the camera raised 1 RotationEnd notices",
        "test.replay:16: expect end camera lastend 0 0 0: the last RotationEnd value is (0, 90, 0)",
        // The step ended long before the last frame.
        "test.replay:18: expect end camera ends 1 since 80: the camera raised 0 RotationEnd notices since frame 80",
    };
    for (const std::string& w : wanted) EXPECT_TRUE(Says(failures, w)) << w;
    // The loop finds missing failures; the equal size rules out extra ones, such as a report from
    // a statement that should hold.
    EXPECT_EQ(failures.size(), wanted.size()) << testing::PrintToString(failures);
}

TEST_F(CameraReplayExpectationsTest, MalformedStatementsAndMissingThingsAreFailures) {
    // Reached only through its name in the replay text; it exists but has no AutoTransparent.
    platform::GameObject& floor = world.Create("Floor");
    (void)floor;
    // All seven must fail, yet the text must still parse, since Run expects no parse errors: wrong
    // wording such as "spin" is reported by the run. "glowing" shows the order of the checks: the
    // absent AutoTransparent is reported before the unknown word.
    const std::vector<std::string> failures = Run(R"(frames 3
expect frame 1 camera yaw 0
expect frame 1 camera spin
expect end camera lastend 0 0 0
expect frame 2 camera heading away
expect frame 2 transparency Nope faded
expect frame 2 transparency Floor faded
expect frame 2 transparency Floor glowing
)");
    const std::vector<std::string> wanted = {
        "test.replay:2: expect frame 1 camera yaw 0: there is no camera controller in the level",
        "test.replay:3: expect frame 1 camera spin: malformed",
        "test.replay:4: expect end camera lastend 0 0 0: the camera raised no RotationEnd notice",
        "test.replay:5: expect frame 2 camera heading away: there is no camera controller in the level",
        "test.replay:6: expect frame 2 transparency Nope faded: there is no active object named \"Nope\"",
        "test.replay:7: expect frame 2 transparency Floor faded: \"Floor\" has no AutoTransparent",
        "test.replay:8: expect frame 2 transparency Floor glowing: \"Floor\" has no AutoTransparent",
    };
    for (const std::string& w : wanted) EXPECT_TRUE(Says(failures, w)) << w;
    EXPECT_EQ(failures.size(), wanted.size()) << testing::PrintToString(failures);
}

}  // namespace
