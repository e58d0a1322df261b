// Deadly volumes: which kinds of character they kill, that a collider on a child of a character does not count,
// and that two volumes touched in one frame kill the player once (one death notice, one life, one respawn).

#include "game/character/abilities/KillOnTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/level/LevelTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::KillOnTouch;
using platform::Vector3;
using tesmora::test::LevelNotices;
using Types = Character::CharacterTypes;

class KillOnTouchTest : public ::testing::Test, public tesmora::test::LevelScene {
protected:
    KillOnTouch& MakeDeadlyVolume(Vector3 center, Types kinds, std::string name = "Deadly") {
        platform::Engine::CreationBatch batch(Engine());
        platform::GameObject& o = Create(std::move(name));
        o.GetTransform().SetPosition(center);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.IsTrigger = true;
        box.Size = {4.0f, 4.0f, 4.0f};
        auto& kill = o.AddComponent<KillOnTouch>();
        kill.KillableCharacterType = kinds;
        return kill;
    }
    static bool Dead(const Character& c) {
        return c.ConditionState->CurrentState() == Character::CharacterConditions::Dead;
    }
};

TEST_F(KillOnTouchTest, KillsOnlyTheKindsItIsSetTo) {
    struct Case {
        int Kinds;
        bool KillsPlayer;
        bool KillsAI;
    };
    MakeLevelManager(false).RestartLevelFromStartWhenPlayerDead = false;
    const std::vector<Case> cases = {{1, true, false}, {2, false, true}, {3, true, true}, {0, false, false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("kinds " + std::to_string(cases[i].Kinds));
        // Each case in its own stretch of the level, far from the others.
        const float x = 100.0f * static_cast<float>(i) - 150.0f;
        Character& player = MakeBody(Types::Player, {x, 0, -20}, "Player");
        Character& walker = MakeBody(Types::AI, {x + 3, 0, -20}, "Walker");
        MakeDeadlyVolume({x, 1, 0}, static_cast<Types>(cases[i].Kinds));
        Step(1);
        player.GetTransform().SetPosition({x, 0, 0});
        walker.GetTransform().SetPosition({x + 1, 0, 0});
        Step(1);
        EXPECT_EQ(Dead(player), cases[i].KillsPlayer);
        EXPECT_EQ(Dead(walker), cases[i].KillsAI);
    }
}

TEST_F(KillOnTouchTest, AColliderOnAChildOfACharacterDoesNotCount) {
    MakeLevelManager(false);
    Character& player = MakeBody(Types::Player, {0, 0, -20}, "Player");
    platform::GameObject& hand = Create("Hand");
    hand.GetTransform().SetParent(&player.GetTransform(), false);
    hand.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    MakeDeadlyVolume({0, 10, 0}, Types::Player);
    Step(1);
    // Only the hand reaches into the volume, the body stays below it.
    hand.GetTransform().SetLocalPosition({0, 10, 20});
    Step(1);
    EXPECT_FALSE(Dead(player));
}

TEST_F(KillOnTouchTest, TwoVolumesInOneFrameKillThePlayerOnce) {
    LevelNotices notices;
    GameEngine::GameManager& game = Create("Game Manager").AddComponent<GameEngine::GameManager>();
    game.MaximumLives = 3;
    game.CurrentLives = 3;
    GameEngine::LevelManager& level = MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    MakeCheckPoint({0, 0, -20});
    for (int i = 0; i < 600 && notices.Count("LevelStart") == 0; ++i) Step(1);
    ASSERT_TRUE(level.Player);
    // A body that stays visible and keeps its collider when it dies is still inside the second volume after the
    // first one killed it, so both volumes hear it enter in the same trigger pass.
    level.Player->CharacterHealth()->CollisionsOffOnDeath = false;
    level.Player->CharacterHealth()->DestroyOnDeath = false;
    MakeDeadlyVolume({-1, 1, 0}, Types::Player, "Deadly A");
    MakeDeadlyVolume({1, 1, 0}, Types::Player, "Deadly B");
    Step(1);
    notices.Clear();

    level.Player->GetTransform().SetPosition({0, 0, 0});
    Step(1);
    StepSeconds(level.RespawnDelay + 0.5f);

    EXPECT_EQ(notices.Words(), (std::vector<std::string>{"PlayerDeath", "Points Set 0", "Respawn"}));
    EXPECT_EQ(game.CurrentLives, 2);
    platform::GameObject::Destroy(game.GetGameObject());
}

}  // namespace
