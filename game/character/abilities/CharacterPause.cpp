#include "game/character/abilities/CharacterPause.h"

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"

namespace GameEngine {

void CharacterPause::HandleInput() {
    // The input manager's pause button is read here once it exists: a ButtonDown calls PausePressed.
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
