/*
 * Checks which characters the manager keeps and in what order it runs their controllers each
 * frame. Characters register when they are created, and a recording controller writes its object's
 * name to a shared list whenever it is executed. Stepping the world and comparing that list shows
 * the order, the number of runs and who was skipped.
 */
#include "game/character/abilities/CharacterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterControllerAbility;
using GameEngine::CharacterManager;

// Notes the order in which the registry runs the controllers.
class RecordingController : public CharacterControllerAbility {
public:
    // Shared by every recording controller and owned by the fixture; while it is null, nothing is
    // recorded.
    static inline std::vector<std::string>* Runs = nullptr;
    void ExecuteController() override {
        if (Runs) Runs->push_back(GetGameObject().Name());
        CharacterControllerAbility::ExecuteController();
    }
};

class CharacterManagerTest : public ::testing::Test {
protected:
    CharacterManagerTest() { RecordingController::Runs = &Runs; }
    // Runs before the members are destroyed. Runs goes before World, so clearing the pointer first
    // keeps a controller from writing to a dead list while the world is torn down.
    ~CharacterManagerTest() override { RecordingController::Runs = nullptr; }

    // A character in the air (nothing to stand on, it only falls): the controller registers it on creation.
    Character& Make(const std::string& name, Character::CharacterTypes type) {
        // The batch stays open until the function returns, so the object has its components and
        // its character type by the time the batch closes.
        platform::Engine::CreationBatch batch(World.Engine());
        platform::GameObject& o = World.Create(name);
        o.AddComponent<platform::BoxCollider>();
        o.AddComponent<RecordingController>();
        auto& c = o.AddComponent<Character>();
        c.CharacterType = type;
        return c;
    }

    tesmora::test::TestWorld World;
    std::vector<std::string> Runs;
};

using Types = Character::CharacterTypes;

TEST_F(CharacterManagerTest, RunsThePlayerFirstThenTheOthersInRegistrationOrderOncePerFrame) {
    Make("a1", Types::AI);
    Make("a2", Types::AI);
    Make("player", Types::Player);
    Make("a3", Types::AI);
    // The test never creates a manager itself; making characters is enough for one to exist.
    ASSERT_TRUE(CharacterManager::InstanceExists());
    World.Step();
    EXPECT_EQ(Runs, (std::vector<std::string>{"player", "a1", "a2", "a3"}));
    World.Step();
    // Four characters over two frames give eight entries, so none ran twice in a frame.
    EXPECT_EQ(Runs.size(), 8u);
}

TEST_F(CharacterManagerTest, KeepsTheFirstPlayerAndListsEveryOtherCharacterOnce) {
    Character& first = Make("player", Types::Player);
    Character& second = Make("second player", Types::Player);
    Character& ai = Make("ai", Types::AI);
    CharacterManager& manager = *CharacterManager::TryGetInstance();
    // The characters were already registered on creation, so these calls are repeats and must
    // change nothing.
    manager.RegisterCharacter(first);
    manager.RegisterCharacter(second);
    manager.RegisterCharacter(ai);
    manager.RegisterCharacter(ai);
    EXPECT_EQ(manager.Player(), &first);
    // Only the AI character is listed: the second player neither replaces the first nor joins the
    // others.
    ASSERT_EQ(manager.Characters().size(), 1u);
    EXPECT_EQ(manager.Characters()[0].Get(), &ai);
    World.Step();
    // The ignored second player is driven by no one.
    EXPECT_EQ(Runs, (std::vector<std::string>{"player", "ai"}));
}

TEST_F(CharacterManagerTest, SkipsInactiveAndDestroyedCharactersButRunsADisabledController) {
    Character& player = Make("player", Types::Player);
    Make("a1", Types::AI);
    Character& a2 = Make("a2", Types::AI);
    Character& a3 = Make("a3", Types::AI);
    player.GetGameObject().SetActive(false);
    // Destroyed after registration, so the manager has to cope with an entry whose object is gone;
    // a2 must not be used from here on.
    platform::GameObject::Destroy(a2.GetGameObject());
    // Only the object's activity counts: a controller switched off (Character::Disable) still runs.
    a3.Controller()->SetEnabled(false);
    World.Step();
    EXPECT_EQ(Runs, (std::vector<std::string>{"a1", "a3"}));
}

}  // namespace
