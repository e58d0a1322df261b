#include "game/character/abilities/CharacterPause.h"

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"
#include "game/ui/GUIManager.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void CharacterPause::HandleInput() {
    // Only the frame of the press counts: holding the button asks for one pause, not one per frame.
    const InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    const IMInput::IMButton* button = input->PauseButton();
    if (button && button->State.CurrentState() == IMInput::ButtonStates::ButtonDown) PausePressed();
}

void CharacterPause::PausePressed() {
    if (_condition && _condition->CurrentState() == CharacterConditions::Paused) return;
    // While the pause screen is up the key is its menu's back key too (Escape is both): the press that resumes the
    // game from the menu must not ask for a pause again in the same frame, which would mute the effects anew.
    if (const GUIManager* gui = GUIManager::TryGetInstance())
        if (const platform::GameObject* screen = gui->PauseScreen.Get(); screen && screen->ActiveSelf()) return;
    TriggerPause();
}

void CharacterPause::TriggerPause() {
    const CharacterConditions condition = _condition ? _condition->CurrentState() : CharacterConditions::Normal;
    // Only a Normal or Paused character is held back by the permission; a Frozen or Dead one may still ask
    // for the pause menu.
    if (!AbilityPermitted && (condition == CharacterConditions::Normal || condition == CharacterConditions::Paused))
        return;
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Pause));
}

void CharacterPause::PauseCharacter() {
    if (_condition) _condition->ChangeState(CharacterConditions::Paused);
}

void CharacterPause::UnPauseCharacter() {
    if (_condition) _condition->RestorePreviousState();
}

}  // namespace GameEngine
