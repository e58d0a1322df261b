// While debug drawing is on, every probe ray the controller casts is drawn at its full length in its pass's
// colour (below blue, sides red, above green), only for the frame it was cast in; with drawing off, or with the
// controller's DrawRaycastsGizmos cleared, nothing is recorded.

#include <gtest/gtest.h>

#include <cmath>

#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/debug/DebugLines.h"
#include "tests/game/character/controller/CharacterControllerTestScene.h"

using GameEngine::CharacterControllerAbility;
using platform::Color;
using platform::DebugLine;
using platform::DebugLines;
using tesmora::test::ControllerScene;

namespace {

int CountOf(const DebugLines& lines, Color color) {
    int n = 0;
    for (const DebugLine& l : lines.Lines()) n += l.LineColor == color ? 1 : 0;
    return n;
}

}  // namespace

TEST(ControllerDebugRays, StandingStillDrawsTheGridBelowEachFrameAndNothingPilesUp) {
    ControllerScene scene;
    scene.Floor();
    CharacterControllerAbility& c = scene.Character({0.0f, 0.05f, 0.0f});
    DebugLines& lines = scene.Engine().GetSystem<DebugLines>();
    lines.SetEnabled(true);
    scene.Step(3, 0.02f);
    ASSERT_TRUE(c.State().IsGrounded());
    // One ray below per grid point of the bottom face: X × Z of them, every frame, the last frame's gone.
    const int below = c.NumberOfRaysForSurfaceX() * c.NumberOfRaysForSurfaceZ();
    for (int frame = 0; frame < 5; ++frame) {
        scene.Step(1, 0.02f);
        EXPECT_EQ(CountOf(lines, Color::Blue()), below) << frame;
    }
    for (const DebugLine& l : lines.Lines()) {
        if (l.LineColor != Color::Blue()) continue;
        // Straight down from the middle of the box (y = 1), past the feet.
        EXPECT_NEAR(l.To.x, l.From.x, 1e-5f);
        EXPECT_NEAR(l.To.z, l.From.z, 1e-5f);
        EXPECT_NEAR(l.From.y, 1.05f, 1e-3f);
        EXPECT_LT(l.To.y, 0.05f);
    }
}

TEST(ControllerDebugRays, WalkingAtAWallDrawsTheSideRaysTowardsIt) {
    ControllerScene scene;
    scene.Floor();
    scene.Box("Wall", {1.1f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    CharacterControllerAbility& c = scene.Character({0.0f, 0.05f, 0.0f});
    DebugLines& lines = scene.Engine().GetSystem<DebugLines>();
    lines.SetEnabled(true);
    scene.Step(3, 0.02f);
    scene.SetBeforeFrame(c, [](CharacterControllerAbility& cc) { cc.SetAxisXForce(5.0f); });
    scene.Step(1, 0.02f);
    // A side pass casts a grid across the right face (Z × Y rays); every one of them points +x.
    const int side = c.NumberOfRaysForSurfaceZ() * c.NumberOfRaysForSurfaceY();
    int right = 0;
    for (const DebugLine& l : lines.Lines())
        if (l.LineColor == Color::Red() && l.To.x > l.From.x + 0.1f) ++right;
    EXPECT_GE(right, side);
    EXPECT_TRUE(c.State().IsCollidingRight);
}

TEST(ControllerDebugRays, NothingIsRecordedWithDrawingOffOrTheControllersRaysSwitchedOff) {
    struct Case {
        bool Drawing;
        bool ControllerDraws;
    };
    for (const Case k : {Case{false, true}, Case{true, false}}) {
        ControllerScene scene;
        scene.Floor();
        scene.Character({0.0f, 0.05f, 0.0f}, [&](CharacterControllerAbility& cc) {
            cc.DefaultParameters.DrawRaycastsGizmos = k.ControllerDraws;
        });
        DebugLines& lines = scene.Engine().GetSystem<DebugLines>();
        lines.SetEnabled(k.Drawing);
        scene.Step(5, 0.02f);
        EXPECT_TRUE(lines.Lines().empty()) << k.Drawing << k.ControllerDraws;
    }
}
