#include "game/character/abilities/CharacterPause.h"

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/input/InputManager.h"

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
