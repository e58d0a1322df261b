// Every level piece that makes a sound asks for it through the one seam: with a recorder installed, each case
// does what the player does (opens a door, fires a zone, hands over a key, takes a checkpoint, steps into lava) and
// the recorder must have heard exactly that piece's clip, at the piece, as often as the action happened. A piece
// that forgets its sound, or plays it twice, fails here. (The abilities, health, spawn, respawn and exits have
// their own recorder tests beside them.)

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/character/abilities/KillOnTouch.h"
#include "game/level/CheckPoint.h"
#include "game/level/LevelManager.h"
#include "game/level/triggers/DoorAnimator.h"
#include "game/level/triggers/TriggerZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "tests/game/character/abilities/SeamRecorders.h"
#include "tests/game/level/LevelTestScene.h"
#include "tests/game/level/triggers/TriggerTestScene.h"

namespace {

using GameEngine::Character;
using platform::Vector3;
using tesmora::test::SoundRecorder;
using Types = Character::CharacterTypes;

struct Case {
    const char* Piece;
    // The clips the recorder must have heard, in order.
    std::vector<std::string> Heard;
    std::function<void()> Act;
};

void OpenAndCloseADoor() {
    tesmora::test::TestWorld world;
    auto controller = platform::AnimatorController::Create("Door");
    controller->AddBool("Closed", true).AddState("Close", 1.0f).AddState("Open", 1.0f);
    platform::GameObject& o = world.Create("Door");
    o.AddComponent<platform::Animator>().Controller = controller;
    auto& door = o.AddComponent<GameEngine::DoorAnimator>();
    door.OpenDoorSfx.Path = "Audio/Sfx/DoorOpen.ogg";
    door.CloseDoorSfx.Path = "Audio/Sfx/DoorClose.ogg";
    world.Step();
    door.OpenDoor();
    door.OpenDoor();  // already open: no second sound
    door.CloseDoor();
}

void FireAButtonZone() {
    tesmora::test::TriggerScene scene;
    auto& zone = scene.MakeZone<GameEngine::TriggerZone>([](GameEngine::TriggerZone& z) {
        z.RequiresKey = false;
        z.ActivationSfx.Path = "Audio/Sfx/ButtonClick.ogg";
    });
    auto user = scene.MakeUser();
    scene.Enter(user);
    zone.TriggerEnterAction();
}

void HandOverAKey() {
    tesmora::test::TriggerScene scene;
    auto& locked = scene.MakeZone<GameEngine::TriggerZone>([](GameEngine::TriggerZone& z) {
        z.RequiresKey = true;
        z.KeyID = "GateKey";
        z.AutoActivation = true;
        z.RequiresButtonActivationAbility = false;
        z.RequiredCharacterType = Types::AI;  // the key plate takes a pushed block's key
    });
    auto user = scene.MakeUser(Types::AI, false, [](tesmora::test::CharacterParts& p) {
        auto& keys = p.Object->AddComponent<GameEngine::CharacterKeyHolder>();
        keys.DestroyKeyOnUse = true;
        keys.KeyIDs = {"GateKey"};
        keys.UseKeySfx.Path = "Audio/Sfx/KeyPickup.ogg";
    });
    scene.Enter(user);
    scene.Leave(user);
    scene.Enter(user);  // the key is used up: the zone stays shut and says nothing
    (void)locked;
}

void TakeCheckpoints() {
    tesmora::test::LevelScene scene;
    GameEngine::LevelManager& level = scene.MakeLevelManager(false);
    GameEngine::CheckPoint& first = scene.MakeCheckPoint({0, 0, 0}, "First");
    GameEngine::CheckPoint& second = scene.MakeCheckPoint({0, 0, 10}, "Second");
    first.CheckPointSfx.Path = "Audio/Sfx/Checkpoint.ogg";
    second.CheckPointSfx.Path = "Audio/Sfx/Checkpoint.ogg";
    Character& player = scene.MakeBody(Types::Player, {0, 0, -20}, "Player");
    scene.Step(2);
    level.Initialization();  // the first checkpoint is current from the start: entering it is no news
    auto moveTo = [&](Vector3 feet) {
        player.GetTransform().SetPosition(feet);
        scene.Step(1);
    };
    moveTo({0, 0, 0});
    moveTo({0, 0, 10});    // chime: the second is current now
    moveTo({0, 0, 10.5f}); // still inside it: nothing new
    moveTo({0, 0, 20});
    moveTo({0, 0, 10});    // back into the current one: nothing new
}

void StepIntoLava() {
    tesmora::test::LevelScene scene;
    scene.MakeLevelManager(false).RestartLevelFromStartWhenPlayerDead = false;
    Character& player = scene.MakeBody(Types::Player, {0, 0, -20}, "Player");
    // Two overlapping volumes, as the first level's pool has: touched in one frame, one death, one hiss.
    for (float x : {-0.5f, 0.5f}) {
        platform::Engine::CreationBatch batch(scene.Engine());
        platform::GameObject& o = scene.Create("Lava");
        o.GetTransform().SetPosition({x, 1, 0});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.IsTrigger = true;
        box.Size = {4.0f, 4.0f, 4.0f};
        o.AddComponent<GameEngine::KillOnTouch>().KillSfx.Path = "Audio/Sfx/LavaHiss.ogg";
    }
    scene.Step(1);
    player.GetTransform().SetPosition({0, 0, 0});
    scene.Step(1);
}

void DieAndComeBackAtACheckpoint() {
    tesmora::test::LevelScene scene;
    tesmora::test::LevelNotices notices;
    GameEngine::LevelManager& level = scene.MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    level.RespawnSfx.Path = "Audio/Sfx/Respawn.ogg";
    scene.MakeCheckPoint({0, 0, -20});
    for (int i = 0; i < 600 && notices.Count("LevelStart") == 0; ++i) scene.Step(1);
    ASSERT_TRUE(level.Player);
    level.KillPlayer(level.Player.Get());
    for (int i = 0; i < 600 && notices.Count("Respawn") == 0; ++i) scene.Step(1);
    ASSERT_EQ(notices.Count("Respawn"), 1);
}

TEST(SoundSeamCallers, EveryLevelPieceAsksForItsOwnSoundOncePerAction) {
    const std::vector<Case> cases = {
        {"door", {"Audio/Sfx/DoorOpen.ogg", "Audio/Sfx/DoorClose.ogg"}, OpenAndCloseADoor},
        {"button zone", {"Audio/Sfx/ButtonClick.ogg"}, FireAButtonZone},
        {"key holder", {"Audio/Sfx/KeyPickup.ogg"}, HandOverAKey},
        {"checkpoint", {"Audio/Sfx/Checkpoint.ogg"}, TakeCheckpoints},
        {"deadly volume", {"Audio/Sfx/LavaHiss.ogg"}, StepIntoLava},
        {"level manager's respawn", {"Audio/Sfx/Respawn.ogg"}, DieAndComeBackAtACheckpoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Piece);
        SoundRecorder recorder;
        c.Act();
        EXPECT_EQ(recorder.Clips(), c.Heard);
    }
}

TEST(SoundSeamCallers, TheSoundIsAskedForWhereThePieceIs) {
    SoundRecorder recorder;
    StepIntoLava();
    ASSERT_EQ(recorder.Requests.size(), 1u);
    // The hiss is where the player stepped in (its feet at the origin), not at a volume's centre.
    EXPECT_LT(recorder.Requests[0].Position.Magnitude(), 0.2f);
}

}  // namespace
