// The shipped scenes of the first wing as the game loads them: each level scene carries every manager a level
// needs (so each plays alone, started with --scene), each has its player placed on a checkpoint and started, the
// loading scene carries its loading screen, and the exits and checkpoints that the level flow relies on are there;
// each level's view comes from one camera rig that turns, follows the player and clears walls out of the way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ClearSight.h"
#include "game/camera/ClearSightWithAngle.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"
#include "game/level/CheckPoint.h"
#include "game/level/triggers/FinishLevel.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LoadingSceneManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/TimeManager.h"
#include "game/ui/GEFader.h"
#include "game/ui/GUIManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace GameEngine;

constexpr const char* LevelSceneNames[] = {"_StartCorridor", "_LevelSelect", "Level_f_001",
                                           "Level_f_002",    "Level_f_003",  "Level_f_004"};

// Counts LevelStart notices while it lives.
class LevelStartCounter : public EventListener<EngineEvent> {
public:
    LevelStartCounter() { EventManager::AddListener<EngineEvent>(this); }
    ~LevelStartCounter() override { EventManager::RemoveListener<EngineEvent>(this); }
    LevelStartCounter(const LevelStartCounter&) = delete;
    LevelStartCounter& operator=(const LevelStartCounter&) = delete;
    void OnKelEvent(EngineEvent e) override { Starts += e.EventType == EngineEventTypes::LevelStart ? 1 : 0; }
    int Starts = 0;
};

class LevelScenes : public ::testing::Test {
protected:
    // A fresh engine with the scene loaded and started; the old engine goes first, so only one is ever current.
    void Load(const char* scene, int frames = 2) {
        world.reset();
        world = std::make_unique<tesmora::test::TestWorld>();
        ASSERT_TRUE(platform::SceneManager::LoadScene(scene));
        world->Step(frames);
    }
    template <class T>
    std::size_t Count() const {
        return world->Engine().FindObjectsOfType<T>(true).size();
    }

    template <class T>
    std::size_t CountEnabled() const {
        std::size_t enabled = 0;
        for (const T* found : world->Engine().FindObjectsOfType<T>(true)) enabled += found->IsEnabled() ? 1 : 0;
        return enabled;
    }

    tesmora::test::ShippedContent content;
    std::unique_ptr<tesmora::test::TestWorld> world;
};

TEST_F(LevelScenes, EachLevelSceneCarriesOneOfEveryManagerALevelNeeds) {
    for (const char* scene : LevelSceneNames) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(Count<LevelManager>(), 1u);
        EXPECT_EQ(Count<GUIManager>(), 1u);
        EXPECT_EQ(Count<GEFader>(), 1u);
        EXPECT_EQ(Count<InputManager>(), 1u);
        EXPECT_EQ(Count<TimeManager>(), 1u);
        EXPECT_EQ(Count<CharacterManager>(), 1u);
        EXPECT_EQ(Count<GameManager>(), 1u);
        EXPECT_EQ(Count<ProgressManager>(), 1u);
        EXPECT_GE(Count<CheckPoint>(), 1u) << "the player is placed at the first checkpoint";
        EXPECT_GE(Count<FinishLevel>(), 1u) << "every level has a way out";
        const GameManager* game = GameManager::TryGetInstance();
        ASSERT_NE(game, nullptr);
        // The special scenes the game manager names must exist, or a level change would lead nowhere.
        for (const std::string& name :
             {game->StartScene, game->LevelSelectionScene, game->LoadingScene, game->CreditsScene})
            EXPECT_TRUE(platform::SceneManager::SceneExists(name)) << name;
    }
}

TEST_F(LevelScenes, EachLevelStartsOnceWithThePlayerAtItsFirstCheckpoint) {
    for (const char* scene : LevelSceneNames) {
        SCOPED_TRACE(scene);
        LevelStartCounter starts;
        // LevelStartDelay + InputDelayAfterSpawn is 2.5 s; half a second more leaves room and proves no repeat.
        Load(scene, 180);
        EXPECT_EQ(starts.Starts, 1);
        LevelManager* level = LevelManager::TryGetInstance();
        ASSERT_NE(level, nullptr);
        Character* player = level->Player.Get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->CharacterType, Character::CharacterTypes::Player);
        ASSERT_FALSE(level->Checkpoints.empty());
        // Nothing moved the player: it stands where the first checkpoint put it, on the floor.
        const platform::Vector3 at = player->GetTransform().Position();
        const platform::Vector3 checkpoint = level->Checkpoints.front()->GetTransform().Position();
        EXPECT_NEAR(at.x, checkpoint.x, 1e-3f);
        EXPECT_NEAR(at.y, checkpoint.y, 1e-3f);
        EXPECT_NEAR(at.z, checkpoint.z, 1e-3f);
        EXPECT_EQ(level->CurrentCheckPoint, level->Checkpoints.front());
    }
}

TEST_F(LevelScenes, EachLevelIsSeenThroughOneCameraRigThatFollowsThePlayer) {
    for (const char* scene : LevelSceneNames) {
        SCOPED_TRACE(scene);
        // Past LevelStart (2.5 s after the first frame), when the level hands the rig its player.
        Load(scene, 180);
        ASSERT_EQ(Count<CameraController>(), 1u) << "two rigs would fight over the view and the input's yaw";
        EXPECT_EQ(Count<CameraFollow>(), 1u);
        // A rig may swap its ray for fixed per-turn lists by disabling one; only the enabled ones clear the view.
        EXPECT_EQ(CountEnabled<ClearSight>() + CountEnabled<ClearSightWithAngle>(), 1u)
            << "exactly one way to clear walls from the view";
        const CameraController* controller = world->Engine().FindObjectOfType<CameraController>(true);
        ASSERT_NE(controller, nullptr);
        const platform::GameObject& rig = controller->GetGameObject();
        // The controller turns its own pivot, and the follow moves that same pivot: otherwise the camera would
        // turn about one point while another chases the player.
        EXPECT_EQ(controller->ParentToRotate.Get(), &rig);
        const CameraFollow* follow = world->Engine().FindObjectOfType<CameraFollow>(true);
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(&follow->GetGameObject(), &rig);

        // Every camera that could be the main one hangs under the pivot, so what is drawn turns and follows.
        std::size_t tagged = 0;
        for (platform::Camera* camera : world->Engine().FindObjectsOfType<platform::Camera>(true)) {
            if (!camera->GetGameObject().CompareTag(platform::Camera::MainCameraTag)) continue;
            ++tagged;
            EXPECT_TRUE(camera->GetTransform().IsChildOf(rig.GetTransform())) << camera->GetGameObject().Name();
        }
        EXPECT_EQ(tagged, 1u);
        const platform::Camera* main = platform::Camera::Main();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->GetTransform().IsChildOf(rig.GetTransform()));

        const LevelManager* level = LevelManager::TryGetInstance();
        ASSERT_NE(level, nullptr);
        const Character* player = level->Player.Get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(follow->TargetToFollow.Get(), &player->GetGameObject());
    }
}

TEST_F(LevelScenes, TheLoadingSceneHoldsTheLoadingScreenAndNothingOfALevel) {
    Load("_Loading");
    EXPECT_EQ(Count<LoadingSceneManager>(), 1u);
    EXPECT_EQ(Count<GEFader>(), 1u);
    EXPECT_EQ(Count<LevelManager>(), 0u);
    EXPECT_EQ(Count<Character>(), 0u);
    const LoadingSceneManager* loading = world->Engine().FindObjectOfType<LoadingSceneManager>();
    ASSERT_NE(loading, nullptr);
    // Replays count frames across the loading screen: its time must not be random.
    EXPECT_FALSE(loading->RandomizeLoadDuration);
    EXPECT_NE(loading->LoadingAnimation.Get(), nullptr);
}

}  // namespace
