// Fading walls: the blend mode each fade leaves, the alpha it ends at, repeated calls, a fade-in that interrupts a
// fade-out, and which materials are touched.

#include <gtest/gtest.h>

#include <vector>

#include "game/camera/AutoTransparent.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/camera/FadingWall.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::AutoTransparent;
using GameEngine::AutoTransparentStatus;
using platform::BlendMode;
using tesmora::test::MakeWall;
using tesmora::test::TestWorld;
using tesmora::test::WallAlpha;

// Each test builds walls in its own TestWorld, runs a frame, asks AutoTransparent to fade and then
// reads status, alpha and material state after a chosen number of frames. Frames last 1/60 s, so
// the 0.2 s fade-out set by Wall() takes about 12 frames and the 0.5 s fade-in about 30; the step
// counts in the tests are picked to land inside a fade or past its end.
class AutoTransparentTest : public ::testing::Test {
protected:
    // Relies on MakeWall attaching an AutoTransparent by default, since the pointer is
    // dereferenced unchecked. Both durations are fixed here so that the frame counts in the tests
    // don't depend on the component's defaults.
    AutoTransparent& Wall(const char* name) {
        platform::GameObject& wall = MakeWall(name, {}, {1, 1, 1}, stone);
        auto& fading = *wall.GetComponent<AutoTransparent>();
        fading.FadeOutDuration = 0.2f;
        fading.FadeInDuration = 0.5f;
        return fading;
    }

    TestWorld world;
    // One material for all the walls of a test, so two walls made by Wall() start from the same
    // one and must still fade separately.
    platform::MaterialPtr stone = tesmora::test::StoneMaterial();
};

TEST_F(AutoTransparentTest, FadingOutBlendsAtOnceAndStaysBlendedAtTheLowAlpha) {
    AutoTransparent& wall = Wall("Wall");
    world.Step();
    wall.FadeOut();
    EXPECT_EQ(wall.FadeStatus, AutoTransparentStatus::FadingOut);
    // Checked with no frame in between: FadeOut itself has to switch the materials, as a wall
    // still opaque would show no change while its alpha falls.
    for (const auto& m : wall.Materials()) {
        EXPECT_EQ(m->GetBlendMode(), BlendMode::Fade);
        EXPECT_FALSE(m->DepthWrite());
        EXPECT_EQ(m->RenderQueue(), 3000);
    }
    // 0.25 s is 15 frames, a few more than the 12 the fade needs, so rounding of the summed time
    // can't leave it unfinished.
    world.StepSeconds(0.25f);
    EXPECT_EQ(wall.FadeStatus, AutoTransparentStatus::Idle);
    EXPECT_NEAR(WallAlpha(wall.GetGameObject()), wall.FadeOutTransparency, 1e-4f);
    for (const auto& m : wall.Materials()) EXPECT_EQ(m->GetBlendMode(), BlendMode::Fade);
}

TEST_F(AutoTransparentTest, FadingInEndsOpaque) {
    AutoTransparent& wall = Wall("Wall");
    world.Step();
    wall.FadeOut();
    world.StepSeconds(0.25f);
    wall.FadeIn();
    EXPECT_EQ(wall.FadeStatus, AutoTransparentStatus::FadingIn);
    world.StepSeconds(0.25f);
    // Halfway up the blend mode is still the blended one, so the wall can be seen through.
    EXPECT_EQ(wall.Materials().front()->GetBlendMode(), BlendMode::Fade);
    // With the 0.25 s before it this makes 0.55 s, just past the 0.5 s fade-in.
    world.StepSeconds(0.3f);
    EXPECT_EQ(wall.FadeStatus, AutoTransparentStatus::Idle);
    EXPECT_NEAR(WallAlpha(wall.GetGameObject()), 1.0f, 1e-4f);
    for (const auto& m : wall.Materials()) {
        EXPECT_EQ(m->GetBlendMode(), BlendMode::Opaque);
        EXPECT_TRUE(m->DepthWrite());
        EXPECT_EQ(m->OwnRenderQueue(), -1);
    }
}

TEST_F(AutoTransparentTest, ASecondFadeOutDoesNotRestartTheFirst) {
    AutoTransparent& once = Wall("Once");
    AutoTransparent& twice = Wall("Twice");
    world.Step();
    once.FadeOut();
    twice.FadeOut();
    // Four frames are a third of the fade, so the second request arrives while the first is still
    // running.
    world.Step(4);
    twice.FadeOut();
    // A restart would begin a new linear fade from the alpha reached so far and fall behind the other wall.
    for (int i = 0; i < 20; ++i) {
        world.Step();
        ASSERT_FLOAT_EQ(WallAlpha(twice.GetGameObject()), WallAlpha(once.GetGameObject())) << "frame " << i;
    }
}

TEST_F(AutoTransparentTest, AFadeInDuringAFadeOutTurnsBackFromThePresentAlpha) {
    AutoTransparent& wall = Wall("Wall");
    world.Step();
    wall.FadeOut();
    // Six frames are half of the 0.2 s fade, which leaves the alpha strictly between the two ends,
    // as the two assertions below require.
    world.Step(6);
    const float reached = WallAlpha(wall.GetGameObject());
    ASSERT_LT(reached, 1.0f);
    ASSERT_GT(reached, wall.FadeOutTransparency);
    wall.FadeIn();
    float previous = reached;
    for (int i = 0; i < 10; ++i) {
        world.Step();
        const float alpha = WallAlpha(wall.GetGameObject());
        // No jump: up from where it was, never down towards the fade-out goal again.
        EXPECT_GE(alpha, previous);
        // A fade spread over 0.5 s moves the alpha by a few hundredths a frame at most, so a leap
        // straight to opaque would break this limit.
        EXPECT_LT(alpha - previous, 0.1f);
        previous = alpha;
    }
    world.StepSeconds(0.5f);
    EXPECT_NEAR(WallAlpha(wall.GetGameObject()), 1.0f, 1e-4f);
    EXPECT_EQ(wall.Materials().front()->GetBlendMode(), BlendMode::Opaque);
}

TEST_F(AutoTransparentTest, FadesItsOwnAndItsChildrensMaterialsButNotOthersSharingThem) {
    platform::GameObject& wall = MakeWall("Wall", {}, {1, 1, 1}, stone, {true, true, false});
    platform::GameObject& trim = world.Create("Trim");
    trim.GetTransform().SetParent(&wall.GetTransform(), false);
    trim.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube, stone);
    platform::GameObject& neighbour = MakeWall("Neighbour", {3, 0, 0}, {1, 1, 1}, stone, {true, true, false});
    // Added last, once the wall has its renderer and its child, because the component already
    // looks for materials while it is being added, as the warning in the last test shows.
    auto& fading = wall.AddComponent<AutoTransparent>();
    fading.FadeOutDuration = 0.1f;
    world.Step();
    fading.FadeOut();
    world.StepSeconds(0.2f);
    // The wall and its trim read 0.1, the goal when FadeOutTransparency is left alone, while stone
    // stays at 1: the fade must work on the objects' own materials, not on the shared one.
    EXPECT_NEAR(wall.GetComponent<platform::MeshRenderer>()->GetMaterial()->MainColor().a, 0.1f, 1e-4f);
    EXPECT_NEAR(trim.GetComponent<platform::MeshRenderer>()->GetMaterial()->MainColor().a, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(neighbour.GetComponent<platform::MeshRenderer>()->SharedMaterial()->MainColor().a, 1.0f);
    EXPECT_FLOAT_EQ(stone->MainColor().a, 1.0f);
    EXPECT_EQ(stone->GetBlendMode(), BlendMode::Opaque);
}

TEST_F(AutoTransparentTest, WithoutAMaterialItSaysSoAndFadesNothing) {
    // The capture has to exist before AddComponent, since the warning is expected before the first
    // frame runs.
    platform::LogCapture log;
    platform::GameObject& bare = world.Create("Bare Wall");
    auto& fading = bare.AddComponent<AutoTransparent>();
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "There is no material attached to \"Bare Wall\"!"));
    world.Step();
    fading.FadeOut();
    world.Step(3);
    EXPECT_TRUE(fading.Materials().empty());
}

}  // namespace
