// The interact button fires the trigger zone the character stands in: only on the frame it goes down, only
// while the character is Normal or Frozen, and only while a zone has registered itself.

#include "game/character/abilities/CharacterButtonActivation.h"

#include <gtest/gtest.h>

#include "game/input/InputManager.h"
#include "game/level/triggers/TriggerActivated.h"
#include "platform/object/GameObject.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/game/level/triggers/TriggerTestScene.h"

namespace {

using GameEngine::InputManager;
using GameEngine::TriggerActivated;
using tesmora::test::CharacterParts;
using tesmora::test::TriggerScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;
using ButtonStates = GameEngine::IMInput::ButtonStates;

class CountingZone : public TriggerActivated {
public:
    int Fired = 0;
    void TriggerEnterAction() override { ++Fired; }
};

class CharacterButtonActivationTest : public ::testing::Test {
protected:
    CharacterButtonActivationTest() {
        Input = &Scene.CreateWith<InputManager>("Input Manager");
        Zone = &Scene.MakeZone<CountingZone>();
        Player = Scene.MakeUser();
    }
    // What the frame's input read does: the button stands in `state` and the ability handles its input. The
    // button is released afterwards, so the frames the test steps see no press.
    void Button(ButtonStates state) {
        Input->InteractButton()->State.ChangeState(state);
        TriggerScene::Ability(Player).HandleInput();
        Input->InteractButton()->State.ChangeState(ButtonStates::Off);
    }

    tesmora::test::InputFolders Folders;
    TriggerScene Scene;
    InputManager* Input = nullptr;
    CountingZone* Zone = nullptr;
    CharacterParts Player;
};

TEST_F(CharacterButtonActivationTest, OnlyTheFrameTheButtonGoesDownFiresTheZone) {
    Scene.Enter(Player);
    for (ButtonStates state : {ButtonStates::Off, ButtonStates::ButtonPressed, ButtonStates::ButtonUp}) {
        Button(state);
        EXPECT_EQ(Zone->Fired, 0) << static_cast<int>(state);
    }
    Button(ButtonStates::ButtonDown);
    EXPECT_EQ(Zone->Fired, 1);
    // The animator's flag holds for the frame of the press and is cleared by the next process phase.
    EXPECT_TRUE(TriggerScene::Ability(Player).Activating());
    Scene.Frames(1);
    EXPECT_FALSE(TriggerScene::Ability(Player).Activating());
}

TEST_F(CharacterButtonActivationTest, TheZoneFiresWhileTheCharacterIsNormalOrFrozen) {
    Scene.Enter(Player);
    struct Case {
        Conditions Condition;
        bool Fires;
    };
    for (const Case& c : {Case{Conditions::Normal, true}, Case{Conditions::Frozen, true}, Case{Conditions::Dead, false},
                          Case{Conditions::Paused, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Condition));
        Player.Body->ConditionState->ChangeState(c.Condition);
        const int before = Zone->Fired;
        Button(ButtonStates::ButtonDown);
        EXPECT_EQ(Zone->Fired - before, c.Fires ? 1 : 0);
        EXPECT_EQ(TriggerScene::Ability(Player).Activating(), c.Fires);
        Scene.Frames(1);
    }
}

TEST_F(CharacterButtonActivationTest, OutsideAZoneTheButtonDoesNothing) {
    Button(ButtonStates::ButtonDown);
    Scene.Enter(Player);
    Scene.Leave(Player);
    EXPECT_FALSE(TriggerScene::Ability(Player).InButtonActivatedZone());
    EXPECT_EQ(TriggerScene::Ability(Player).ButtonActivatedZone(), nullptr);
    Button(ButtonStates::ButtonDown);
    EXPECT_EQ(Zone->Fired, 0);
}

}  // namespace
