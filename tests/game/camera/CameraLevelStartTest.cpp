// The camera helpers in a level whose first checkpoint is far from the origin: the level makes its player at the
// origin and holds it there hidden until it places it, and neither the rig nor the wall clearer may look at it
// before then, or the first second of the level swings the camera to the origin and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/camera/CameraFollow.h"
#include "game/camera/ClearSight.h"
#include "platform/render/Camera.h"
#include "tests/game/level/LevelTestScene.h"

namespace {

using GameEngine::CameraFollow;
using GameEngine::ClearSight;
using platform::Vector3;
using tesmora::test::LevelScene;

TEST(CameraLevelStart, AFirstCheckpointFarFromTheOriginIsFramedFromTheFirstFrameOn) {
    LevelScene level;
    const Vector3 checkpoint(40.0f, 0.05f, 60.0f);
    GameEngine::LevelManager& manager = level.MakeLevelManager();
    level.MakeCheckPoint(checkpoint, "First CheckPoint");
    // The rig placed where the player appears, as the level scenes place it; every axis follows.
    platform::GameObject& rig = level.Create("Rig");
    rig.GetTransform().SetPosition(checkpoint);
    auto& follow = rig.AddComponent<CameraFollow>();
    follow.FreezeX = false;
    follow.FreezeZ = false;
    auto& sight = rig.AddComponent<ClearSight>();
    platform::GameObject& view = level.Create("Main Camera");
    view.GetTransform().SetParent(&rig.GetTransform());
    view.GetTransform().SetPosition(checkpoint + Vector3(0, 12, -14));
    view.AddComponent<platform::Camera>();

    tesmora::test::LevelNotices notices;
    // LevelStartDelay 1 s and InputDelayAfterSpawn 1.5 s: the notice comes at 2.5 s; a second more to watch.
    float farthest = 0.0f;
    int frames = 0;
    bool sawHiddenPlayer = false;
    while (frames++ < 4 * 60) {
        level.Step();
        SCOPED_TRACE("frame " + std::to_string(frames));
        farthest = std::max(farthest, Vector3::Distance(rig.GetTransform().Position(), checkpoint));
        const GameEngine::Character* player = manager.Player.Get();
        if (player && !player->GetGameObject().ActiveInHierarchy()) {
            sawHiddenPlayer = true;
            EXPECT_EQ(follow.TargetToFollow.Get(), nullptr) << "the rig took the hidden player";
            EXPECT_EQ(sight.Player(), nullptr) << "the wall clearer took the hidden player";
        }
        if (platform::GameObject* seen = sight.Player()) {
            EXPECT_LT(Vector3::Distance(seen->GetTransform().Position(), checkpoint), 0.5f);
        }
    }
    ASSERT_TRUE(sawHiddenPlayer) << "the level never held its player hidden; the fixture tests nothing";
    ASSERT_EQ(notices.Count("LevelStart"), 1);
    ASSERT_NE(manager.Player.Get(), nullptr);
    // The player stands where the rig stood: it has hardly had to move at all.
    EXPECT_LT(farthest, 0.5f);
    EXPECT_EQ(follow.TargetToFollow.Get(), &manager.Player->GetGameObject());
    EXPECT_EQ(sight.Player(), &manager.Player->GetGameObject());
}

}  // namespace
