// The ray from the camera to the player: exactly the fading objects it crosses fade out, each comes back the
// frame after the ray stops crossing it, and a player that appears only after the camera started is found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/AutoTransparent.h"
#include "game/camera/ClearSight.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/game/camera/FadingWall.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::AutoTransparent;
using GameEngine::AutoTransparentStatus;
using GameEngine::ClearSight;
using platform::Vector3;
using tesmora::test::MakeWall;
using tesmora::test::TestWorld;
using tesmora::test::WallParts;

// Camera at z = −10 looking along +z at the player at z = +10; walls 1 unit thick across x = 0.
class ClearSightTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject& view = world.Create("Main Camera");
        view.GetTransform().SetPosition({0, 1, -10});
        view.AddComponent<platform::Camera>();
        sight = &view.AddComponent<ClearSight>();
        sight->FadeOutDuration = 0.1f;
        sight->FadeInDuration = 0.3f;
    }
    platform::GameObject& MakePlayer(Vector3 at, bool active = true) {
        platform::GameObject& p = world.Create("Player");
        p.SetTag("Player");
        p.GetTransform().SetPosition(at);
        p.AddComponent<platform::BoxCollider>().SetSize({1, 2, 1});
        p.SetActive(active);
        return p;
    }
    static AutoTransparentStatus Status(const platform::GameObject& wall) {
        return wall.GetComponent<AutoTransparent>()->FadeStatus;
    }

    TestWorld world;
    platform::MaterialPtr stone = tesmora::test::StoneMaterial();
    ClearSight* sight = nullptr;
};

TEST_F(ClearSightTest, FadesExactlyTheFadingObjectsTheRayCrosses) {
    struct Case {
        const char* name;
        Vector3 at;
        WallParts parts;
        bool fades;
    };
    const Case cases[] = {
        {"near wall", {0, 1, -3}, {}, true},
        {"far wall", {0, 1, 5}, {}, true},
        {"wall to the side", {4, 1, 0}, {}, false},
        {"wall behind the player", {0, 1, 14}, {}, false},
        {"wall behind the camera", {0, 1, -14}, {}, false},
        {"wall without a renderer", {0, 1, 2}, {true, false, true}, false},
        {"wall that does not fade", {0, 1, 0}, {true, true, false}, false},
        {"fading object without a collider", {0, 1, 7}, {false, true, true}, false},
    };
    std::vector<platform::GameObject*> walls;
    for (const Case& c : cases) walls.push_back(&MakeWall(c.name, c.at, {3, 3, 1}, stone, c.parts));
    MakePlayer({0, 1, 10});
    world.Step();
    std::vector<const AutoTransparent*> expected;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const auto* fading = walls[i]->GetComponent<AutoTransparent>();
        if (!fading) continue;
        EXPECT_EQ(fading->FadeStatus, cases[i].fades ? AutoTransparentStatus::FadingOut : AutoTransparentStatus::Idle)
            << cases[i].name;
        if (cases[i].fades) {
            EXPECT_FLOAT_EQ(fading->FadeOutDuration, 0.1f) << cases[i].name;
            EXPECT_FLOAT_EQ(fading->FadeInDuration, 0.3f) << cases[i].name;
            expected.push_back(fading);
        }
    }
    std::vector<const AutoTransparent*> hits;
    for (const auto& h : sight->CurrentHits()) hits.push_back(h.Get());
    EXPECT_EQ(hits, expected);   // nearest first, as the ray meets them
}

TEST_F(ClearSightTest, AnObjectComesBackTheFrameAfterTheRayStopsCrossingIt) {
    platform::GameObject& near = MakeWall("Near", {0, 1, -3}, {3, 3, 1}, stone);
    platform::GameObject& far = MakeWall("Far", {0, 1, 5}, {3, 3, 1}, stone);
    platform::GameObject& player = MakePlayer({0, 1, 10});
    world.Step();
    world.StepSeconds(0.2f);
    // Still crossed: asked to fade out every frame, it stays at the low alpha.
    EXPECT_NE(Status(far), AutoTransparentStatus::FadingIn);
    EXPECT_NEAR(tesmora::test::WallAlpha(far), 0.1f, 1e-4f);

    // Between the two walls now: the ray is shorter and no longer reaches the far one.
    player.GetTransform().SetPosition({0, 1, 2});
    world.Step();
    EXPECT_EQ(Status(far), AutoTransparentStatus::FadingIn);
    EXPECT_NE(Status(near), AutoTransparentStatus::FadingIn);
    world.StepSeconds(0.4f);
    EXPECT_NEAR(tesmora::test::WallAlpha(far), 1.0f, 1e-4f);
    EXPECT_EQ(far.GetComponent<AutoTransparent>()->Materials().front()->GetBlendMode(), platform::BlendMode::Opaque);
    EXPECT_NEAR(tesmora::test::WallAlpha(near), 0.1f, 1e-4f);

    // Back behind the far wall: it fades out again.
    player.GetTransform().SetPosition({0, 1, 10});
    world.Step();
    EXPECT_EQ(Status(far), AutoTransparentStatus::FadingOut);
}

TEST_F(ClearSightTest, APlayerMadeAfterTheCameraStartedIsFoundAndTheFramesBeforeAreSkipped) {
    platform::GameObject& wall = MakeWall("Wall", {0, 1, 0}, {3, 3, 1}, stone);
    world.Step(3);
    EXPECT_EQ(sight->Player(), nullptr);
    EXPECT_EQ(Status(wall), AutoTransparentStatus::Idle);
    // As a level does: made inactive, switched on when the level starts.
    platform::GameObject& player = MakePlayer({0, 1, 10}, false);
    world.Step();
    EXPECT_EQ(Status(wall), AutoTransparentStatus::Idle);
    player.SetActive(true);
    GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
    EXPECT_EQ(sight->Player(), &player);
    world.Step();
    EXPECT_EQ(Status(wall), AutoTransparentStatus::FadingOut);
}

TEST_F(ClearSightTest, WithoutALevelStartNoticeItLooksForThePlayerEachFrame) {
    platform::GameObject& wall = MakeWall("Wall", {0, 1, 0}, {3, 3, 1}, stone);
    world.Step(3);
    MakePlayer({0, 1, 10});
    world.Step();
    EXPECT_NE(sight->Player(), nullptr);
    EXPECT_EQ(Status(wall), AutoTransparentStatus::FadingOut);
}

TEST_F(ClearSightTest, ThePlayerGoneMeansNothingMoreFades) {
    platform::GameObject& wall = MakeWall("Wall", {0, 1, 0}, {3, 3, 1}, stone);
    platform::GameObject& player = MakePlayer({0, 1, 10});
    world.Step();
    ASSERT_EQ(Status(wall), AutoTransparentStatus::FadingOut);
    platform::GameObject::Destroy(player);
    world.Step(3);
    EXPECT_EQ(sight->Player(), nullptr);
    EXPECT_TRUE(sight->CurrentHits().empty());
}

}  // namespace
