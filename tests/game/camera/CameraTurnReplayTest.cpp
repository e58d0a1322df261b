// The camera test scene driven headless by content/replays/CameraTurn.replay, as `tesmora --headless --scene
// CameraTest --replay content/replays/CameraTurn.replay` runs it: the replay's own expectations hold (movement
// mapping through a turn, the player's heading against the view, the wall fading out and back, a full turn),
// and frame by frame the wall is faded exactly while it stands between the camera and the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/camera/AutoTransparent.h"
#include "game/character/abilities/Character.h"
#include "game/level/LevelManager.h"
#include "game/camera/CameraReplayExpectations.h"
#include "game/input/InputReplayExpectations.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::AutoTransparentStatus;
using platform::Replay;
using platform::Vector3;

// Whether the segment from a to b passes through the box (slab test); worked out here rather than by the
// engine's ray cast, which is what the component under test uses.
bool SegmentCrossesBox(Vector3 a, Vector3 b, const platform::Bounds& box) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = a[axis], delta = b[axis] - a[axis];
        const float lo = box.Min()[axis], hi = box.Max()[axis];
        if (std::fabs(delta) < 1e-9f) {
            if (from < lo || from > hi) return false;
            continue;
        }
        float t0 = (lo - from) / delta, t1 = (hi - from) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

class CameraTurnReplay : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterInputReplayExpectations();
        GameEngine::RegisterCameraReplayExpectations();
        auto loaded = Replay::Load(std::filesystem::path(TESMORA_CONTENT_DIR) / "replays" / "CameraTurn.replay");
        ASSERT_TRUE(loaded.has_value());
        Turn = *loaded;
    }
    // The kinds are process-wide: other suites list the registered kinds and must not meet these.
    void TearDown() override {
        platform::ReplayExpectations::Unregister("movement");
        platform::ReplayExpectations::Unregister("button");
        GameEngine::UnregisterCameraReplayExpectations();
    }

    Replay Turn;
};

TEST_F(CameraTurnReplay, TheReplaysOwnExpectationsHold) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("CameraTest"));
    const std::vector<std::string> failures = platform::RunReplay(world->Engine(), Turn);
    for (const std::string& f : failures) ADD_FAILURE() << f;
}

TEST_F(CameraTurnReplay, TheWallFadesOutExactlyWhileItHidesThePlayerAndComesBackOtherwise) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("CameraTest"));
    platform::ReplayPlayer player(Turn);
    player.Begin(world->Engine());
    std::vector<bool> crossing;
    int hiddenFrames = 0, onsets = 0, fadeOuts = 0;
    AutoTransparentStatus previous = AutoTransparentStatus::Idle;
    for (int frame = 1; frame <= Turn.Length(); ++frame) {
        player.FeedNextFrame(world->Engine());
        Step();
        const GameEngine::LevelManager* level = GameEngine::LevelManager::TryGetInstance();
        platform::GameObject* wall = platform::GameObject::Find("Wall");
        const platform::Camera* camera = platform::Camera::Main();
        if (!level || !level->Player || !wall || !camera) {
            crossing.push_back(false);
            continue;
        }
        const Vector3 from = camera->GetTransform().Position();
        const Vector3 to = level->Player->GetTransform().Position();
        const bool hidden = SegmentCrossesBox(from, to, wall->GetComponent<platform::BoxCollider>()->WorldBounds());
        crossing.push_back(hidden);
        hiddenFrames += hidden ? 1 : 0;
        const bool hiddenBefore = crossing.size() > 1 && crossing[crossing.size() - 2];
        if (hidden && !hiddenBefore) ++onsets;

        // The component saw the positions of this frame or the one before, depending on who moved first.
        const AutoTransparentStatus status = wall->GetComponent<GameEngine::AutoTransparent>()->FadeStatus;
        if (status == AutoTransparentStatus::FadingOut) {
            EXPECT_TRUE(hidden || hiddenBefore) << "frame " << frame;
        }
        if (status == AutoTransparentStatus::FadingIn) {
            EXPECT_TRUE(!hidden || !hiddenBefore) << "frame " << frame;
        }
        if (status == AutoTransparentStatus::FadingOut && previous != AutoTransparentStatus::FadingOut) ++fadeOuts;
        previous = status;
    }
    // The replay is built so that the wall hides the player for a while after the first turn.
    EXPECT_GT(hiddenFrames, 30);
    EXPECT_GE(onsets, 1);
    EXPECT_GE(fadeOuts, onsets);
}

}  // namespace
