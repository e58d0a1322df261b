/*
 * Checks when a character's pause ability sends a pause request and how it changes the character's
 * condition. The fixture builds a player carrying the ability, and a listener on the engine event
 * bus counts the pause requests that come out. The tests call the ability directly, without input,
 * and then read either that count or the condition state. Pressing only asks for a pause; entering
 * and leaving the paused condition are separate calls, which the tests make themselves.
 */
#include "game/character/abilities/CharacterPause.h"

#include <gtest/gtest.h>

#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterPause;
using GameEngine::EngineEvent;
using GameEngine::EngineEventTypes;
using GameEngine::EventManager;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;

// Registered for exactly its own lifetime, so the event manager never calls a counter that is
// already gone. Other engine events pass uncounted.
struct PauseRequests : GameEngine::EventListener<EngineEvent> {
    int Count = 0;
    PauseRequests() { EventManager::AddListener<EngineEvent>(*this); }
    ~PauseRequests() override { EventManager::RemoveListener<EngineEvent>(*this); }
    void OnKelEvent(EngineEvent e) override {
        if (e.EventType == EngineEventTypes::Pause) ++Count;
    }
};

class CharacterPauseTest : public ::testing::Test {
protected:
    // Each call adds one more player to the same scene and makes it the one Body() returns. The
    // step lets the new ability start before a test uses it.
    CharacterPause& Make() {
        _player = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player,
                                      [](CharacterParts& p) { p.Object->AddComponent<CharacterPause>(); }, false);
        Scene.Step();
        return *_player.Object->GetComponent<CharacterPause>();
    }
    Character& Body() { return *_player.Body; }

    LifeScene Scene;
    PauseRequests Requests;

private:
    CharacterParts _player;
};

TEST_F(CharacterPauseTest, APressAsksForAPauseUnlessAlreadyPaused) {
    CharacterPause& pause = Make();
    pause.PausePressed();
    EXPECT_EQ(Requests.Count, 1);
    pause.PauseCharacter();
    EXPECT_EQ(Body().ConditionState->CurrentState(), Conditions::Paused);
    pause.PausePressed();
    EXPECT_EQ(Requests.Count, 1);
    pause.UnPauseCharacter();
    EXPECT_EQ(Body().ConditionState->CurrentState(), Conditions::Normal);
    pause.PausePressed();
    EXPECT_EQ(Requests.Count, 2);
}

TEST_F(CharacterPauseTest, UnPausingRestoresTheConditionBeforeThePause) {
    CharacterPause& pause = Make();
    // Frozen rather than Normal: a resume that always went back to Normal would fail here.
    Body().Freeze();
    pause.PauseCharacter();
    pause.UnPauseCharacter();
    EXPECT_EQ(Body().ConditionState->CurrentState(), Conditions::Frozen);
}

TEST_F(CharacterPauseTest, WithoutPermissionOnlyANormalOrPausedCharacterIsHeldBack) {
    // As the permission test is written: a Frozen or Dead character may still ask for the pause menu.
    struct Case {
        Conditions Condition;
        bool Asks;
    };
    for (const Case& c : {Case{Conditions::Normal, false}, Case{Conditions::Paused, false},
                          Case{Conditions::Frozen, true}, Case{Conditions::Dead, true}}) {
        SCOPED_TRACE(static_cast<int>(c.Condition));
        CharacterPause& pause = Make();
        pause.PermitAbility(false);
        Body().ConditionState->ChangeState(c.Condition);
        // The count runs on over all four cases, so each one compares against its own starting
        // value.
        const int before = Requests.Count;
        pause.TriggerPause();
        EXPECT_EQ(Requests.Count - before, c.Asks ? 1 : 0);
    }
}

}  // namespace
