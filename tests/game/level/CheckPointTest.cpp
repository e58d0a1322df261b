// Checkpoints: the player walking in makes one current (others do not), walking back into an earlier one makes
// it current again; spawning there places and turns the player and tells the assigned objects in order.

#include "game/level/CheckPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/level/LevelManager.h"
#include "game/level/Respawnable.h"
#include "platform/object/Transform.h"
#include "tests/game/level/LevelTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CheckPoint;
using GameEngine::LevelManager;
using platform::Vector3;
using Types = Character::CharacterTypes;

// Writes "<name> <checkpoint>" each time it hears the player come back.
class RespawnLog : public platform::Component, public GameEngine::Respawnable {
public:
    RespawnLog(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}
    void OnPlayerRespawn(CheckPoint& checkpoint, Character& player) override {
        _log->push_back(_name + " " + checkpoint.GetGameObject().Name() + " " + player.GetGameObject().Name());
    }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

class CheckPointTest : public ::testing::Test, public tesmora::test::LevelScene {
protected:
    // Puts the body somewhere and lets the trigger pass run.
    void MoveTo(Character& body, Vector3 feet) {
        body.GetTransform().SetPosition(feet);
        Step(1);
    }
};

TEST_F(CheckPointTest, ThePlayerEnteringMakesItCurrentAndOtherCharactersDoNot) {
    LevelManager& level = MakeLevelManager(false);
    CheckPoint& first = MakeCheckPoint({0, 0, 0}, "First");
    CheckPoint& second = MakeCheckPoint({0, 0, 10}, "Second");
    Character& walker = MakeBody(Types::AI, {0, 0, -20}, "Walker");
    Character& player = MakeBody(Types::Player, {0, 0, -20}, "Player");
    Step(2);
    level.Initialization();  // no player template: the start sequence stops before ordering the checkpoints
    ASSERT_EQ(level.CurrentCheckPoint, &first);

    MoveTo(walker, {0, 0, 10});
    EXPECT_EQ(level.CurrentCheckPoint, &first) << "an AI character does not take checkpoints";
    MoveTo(player, {0, 0, 10});
    EXPECT_EQ(level.CurrentCheckPoint, &second);
    MoveTo(player, {0, 0, -20});
    EXPECT_EQ(level.CurrentCheckPoint, &second) << "leaving keeps it";
    MoveTo(player, {0.5f, 0, 0});
    EXPECT_EQ(level.CurrentCheckPoint, &first) << "an earlier checkpoint entered again is current again";
}

TEST_F(CheckPointTest, SpawningPlacesAndTurnsThePlayerThenTellsEachAssignmentInOrder) {
    CheckPoint& checkpoint = MakeCheckPoint({4, 0, 6}, "Spot");
    checkpoint.FacingDirection = Character::FacingDirections::Back;
    std::vector<std::string> log;
    platform::GameObject& holder = Create("Listeners");
    auto& a = holder.AddComponent<RespawnLog>(log, "a");
    auto& b = holder.AddComponent<RespawnLog>(log, "b");
    checkpoint.AssignObjectToCheckPoint(b);
    checkpoint.AssignObjectToCheckPoint(a);
    checkpoint.AssignObjectToCheckPoint(b);  // assignment that runs twice assigns twice
    Character& player = MakeBody(Types::Player, {-3, 0, -3}, "Player");
    player.GetTransform().SetRotation(Character::GetFacingRotation(Character::FacingDirections::Left));
    Step(1);

    checkpoint.SpawnPlayer(player);
    EXPECT_TRUE((player.GetTransform().Position() - Vector3(4, 0, 6)).Magnitude() < 1e-4f)
        << "placed exactly on the checkpoint's transform, before any controller step";
    const platform::Quaternion back = Character::GetFacingRotation(Character::FacingDirections::Back);
    EXPECT_GT(std::fabs(platform::Quaternion::Dot(player.GetTransform().Rotation(), back)), 0.9999f);
    EXPECT_EQ(log, (std::vector<std::string>{"b Spot Player", "a Spot Player", "b Spot Player"}));

    // An assigned object destroyed since is skipped, not called.
    platform::GameObject& gone = Create("Gone");
    checkpoint.AssignObjectToCheckPoint(gone.AddComponent<RespawnLog>(log, "gone"));
    platform::GameObject::Destroy(gone);
    Step(1);
    log.clear();
    checkpoint.SpawnPlayer(player);
    EXPECT_EQ(log, (std::vector<std::string>{"b Spot Player", "a Spot Player", "b Spot Player"}));
}

TEST_F(CheckPointTest, TheReachedActionsRunOnceEachTimeItBecomesCurrent) {
    LevelManager& level = MakeLevelManager(false);
    CheckPoint& first = MakeCheckPoint({0, 0, 0}, "First");
    CheckPoint& second = MakeCheckPoint({0, 0, 10}, "Second");
    std::vector<std::string> reached;
    first.OnReached.Add(first, [&] { reached.push_back("First"); });
    second.OnReached.Add(second, [&] { reached.push_back("Second"); });
    Character& walker = MakeBody(Types::AI, {0, 0, -20}, "Walker");
    Character& player = MakeBody(Types::Player, {0, 0, -20}, "Player");
    Step(2);
    level.Initialization();
    ASSERT_EQ(level.CurrentCheckPoint, &first);
    EXPECT_TRUE(reached.empty()) << "being made current by the level's start is not being reached";

    MoveTo(walker, {0, 0, 10});
    MoveTo(player, {0, 0, 10});
    MoveTo(player, {0, 0, 10.5f});   // walking about inside the current one
    MoveTo(player, {0, 0, -20});
    MoveTo(player, {0, 0, 10});      // back into the one that is still current
    EXPECT_EQ(reached, (std::vector<std::string>{"Second"}));
    MoveTo(player, {0, 0, 0});
    MoveTo(player, {0, 0, 10});
    EXPECT_EQ(reached, (std::vector<std::string>{"Second", "First", "Second"}));
}

}  // namespace
