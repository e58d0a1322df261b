// How a character and its abilities hear their health: hits and deaths reach the abilities' hooks, death and
// revival switch the contact damage off and on, a respawn brings the hit points and the condition back, and the
// pause ability turns the input manager's pause button into a pause request.

#include <gtest/gtest.h>

#include <memory>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterPause.h"
#include "game/character/abilities/DamageOnTouch.h"
#include "game/character/abilities/Health.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/object/GameObject.h"
#include "tests/game/character/abilities/LifeTestScene.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterPause;
using GameEngine::DamageOnTouch;
using GameEngine::EngineEvent;
using GameEngine::EngineEventTypes;
using GameEngine::EventManager;
using GameEngine::Health;
using GameEngine::InputManager;
using platform::InputEvent;
using platform::KeyCode;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;

// An ability that only counts the three health hooks it hears.
class HookCounter : public GameEngine::CharacterAbility {
public:
    int Hits = 0;
    int Deaths = 0;
    int Respawns = 0;
    void OnHit() override { ++Hits; }
    void OnDeath() override {
        CharacterAbility::OnDeath();
        ++Deaths;
    }
    void OnRespawn() override { ++Respawns; }
};

struct PauseRequests : GameEngine::EventListener<EngineEvent> {
    int Count = 0;
    PauseRequests() { EventManager::AddListener<EngineEvent>(*this); }
    ~PauseRequests() override { EventManager::RemoveListener<EngineEvent>(*this); }
    void OnKelEvent(EngineEvent e) override {
        if (e.EventType == EngineEventTypes::Pause) ++Count;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Health notices

class CharacterHealthLinkTest : public ::testing::Test {
protected:
    // A player on the floor with hit points, contact damage and two counting abilities, started by one frame.
    // The dead body stays in the scene (no destruction) so it can be respawned as the level does.
    void SetUp() override {
        Scene.Floor();
        Player = Scene.MakeCharacter(
            {0, 0, 0}, Character::CharacterTypes::Player,
            [](CharacterParts& p) {
                Health& health = p.Object->AddComponent<Health>();
                health.InitialHealth = 10;
                health.MaximumHealth = 12;
                health.DestroyOnDeath = false;
                p.Object->AddComponent<DamageOnTouch>();
                p.Object->AddComponent<HookCounter>();
                p.Object->AddComponent<HookCounter>();
            },
            false);
        Scene.Step();
        ASSERT_NE(Life(), nullptr);
        ASSERT_EQ(Player.Body->CharacterHealth(), Life());
    }

    Health* Life() const { return Player.Object->GetComponent<Health>(); }
    DamageOnTouch* Contact() const { return Player.Object->GetComponent<DamageOnTouch>(); }
    HookCounter& Counter(int index) const {
        return *static_cast<HookCounter*>(Player.Body->Abilities().at(static_cast<size_t>(index)).Get());
    }
    Conditions Condition() const { return Player.Body->ConditionState->CurrentState(); }

    LifeScene Scene;
    CharacterParts Player;
};

TEST_F(CharacterHealthLinkTest, AHitReachesEveryEnabledAbilityOnce) {
    ASSERT_EQ(Player.Body->Abilities().size(), 2u);
    Life()->Damage(3, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(Counter(0).Hits, 1);
    EXPECT_EQ(Counter(1).Hits, 1);
    EXPECT_EQ(Counter(0).Deaths, 0);
    EXPECT_EQ(Condition(), Conditions::Normal);

    // A switched-off ability leaves the health's notices; switched on again it hears them once, not twice.
    Counter(1).SetEnabled(false);
    Life()->Damage(1, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(Counter(0).Hits, 2);
    EXPECT_EQ(Counter(1).Hits, 1);
    Counter(1).SetEnabled(true);
    Life()->Damage(1, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(Counter(0).Hits, 3);
    EXPECT_EQ(Counter(1).Hits, 2);
}

TEST_F(CharacterHealthLinkTest, DeathReachesTheAbilitiesMakesTheCharacterDeadAndStopsContactDamage) {
    ASSERT_TRUE(Contact()->IsEnabled());
    Life()->Kill(true);
    EXPECT_EQ(Counter(0).Deaths, 1);
    EXPECT_EQ(Counter(1).Deaths, 1);
    EXPECT_EQ(Counter(0).Respawns, 0);
    EXPECT_EQ(Condition(), Conditions::Dead);
    EXPECT_FALSE(Contact()->IsEnabled());
}

TEST_F(CharacterHealthLinkTest, RespawnBringsBackTheInitialHealthTheNormalConditionAndContactDamage) {
    Life()->Damage(4, nullptr, 0.0f, 0.0f);
    Life()->Kill(true);
    ASSERT_EQ(Condition(), Conditions::Dead);

    platform::GameObject& spawn = Scene.Create("Spawn");
    spawn.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    Player.Body->RespawnAt(spawn.GetTransform(), Character::FacingDirections::Left);

    // Full health first (12), then the revival starts the health over: the initial 10 is what stands.
    EXPECT_EQ(Life()->CurrentHealth, 10);
    EXPECT_FALSE(Life()->Invulnerable);
    EXPECT_EQ(Condition(), Conditions::Normal);
    EXPECT_EQ(Counter(0).Respawns, 1);
    EXPECT_EQ(Counter(1).Respawns, 1);
    EXPECT_TRUE(Contact()->IsEnabled());
    const Vector3 at = Player.Object->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
}

TEST_F(CharacterHealthLinkTest, ADisabledCharacterNoLongerSwitchesContactDamage) {
    Player.Body->SetEnabled(false);
    Life()->Kill(true);
    EXPECT_TRUE(Contact()->IsEnabled());
    Player.Body->SetEnabled(true);
    Life()->Revive();
    Life()->Kill(true);
    EXPECT_FALSE(Contact()->IsEnabled());
}

// ---------------------------------------------------------------------------------------------------------------
// Pause button

class CharacterPauseInputTest : public ::testing::Test {
protected:
    // The input folders come first: the scene's engine reads the shipped action maps when it is made.
    tesmora::test::InputFolders Folders;
    LifeScene Scene;
    PauseRequests Requests;

    void MakeInputManager() {
        {
            platform::Engine::CreationBatch batch(Scene.Engine());
            Scene.CreateWith<InputManager>("Input Manager");
        }
        Scene.Step();
    }
    CharacterPause& MakePlayer() {
        CharacterParts player = Scene.MakeCharacter(
            {0, 0, 0}, Character::CharacterTypes::Player,
            [](CharacterParts& p) { p.Object->AddComponent<CharacterPause>(); }, false);
        Scene.Step();
        return *player.Object->GetComponent<CharacterPause>();
    }
    void StepWith(const InputEvent& e) {
        Scene.Engine().GetSystem<platform::InputSystem>().Feed(e);
        Scene.Step();
    }
};

TEST_F(CharacterPauseInputTest, ThePauseButtonGoingDownAsksForOnePausePerPress) {
    MakeInputManager();
    MakePlayer();
    ASSERT_NE(InputManager::TryGetInstance(), nullptr);
    StepWith(InputEvent::KeyPress(KeyCode::Escape));
    EXPECT_EQ(Requests.Count, 1);
    // Held: the button is pressed, not down, so no further request.
    Scene.Step(5);
    EXPECT_EQ(Requests.Count, 1);
    StepWith(InputEvent::KeyRelease(KeyCode::Escape));
    EXPECT_EQ(Requests.Count, 1);
    StepWith(InputEvent::KeyPress(KeyCode::Escape));
    EXPECT_EQ(Requests.Count, 2);
}

TEST_F(CharacterPauseInputTest, APausedCharacterDoesNotAskAgain) {
    MakeInputManager();
    CharacterPause& pause = MakePlayer();
    pause.PauseCharacter();
    StepWith(InputEvent::KeyPress(KeyCode::Escape));
    EXPECT_EQ(Requests.Count, 0);
}

TEST_F(CharacterPauseInputTest, WithoutAnInputManagerTheKeyDoesNothing) {
    MakePlayer();
    ASSERT_FALSE(InputManager::InstanceExists());
    StepWith(InputEvent::KeyPress(KeyCode::Escape));
    Scene.Step(3);
    EXPECT_EQ(Requests.Count, 0);
}

}  // namespace
