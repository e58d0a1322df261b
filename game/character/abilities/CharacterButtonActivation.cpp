/*
 * Passes a press of the interact button to the trigger zone currently recorded for the character.
 * The zone and the inside flag are set from outside; the early input phase reads the button, and
 * ButtonActivation checks zone, condition and ground before firing.
 */
#include "game/character/abilities/CharacterButtonActivation.h"

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/input/InputManager.h"
#include "game/level/triggers/TriggerActivated.h"

namespace GameEngine {

void CharacterButtonActivation::SetButtonActivatedZone(TriggerActivated* zone) { _buttonActivatedZone = zone; }

// Forgets the current zone, so running set-up again inside one blocks activation until the zone
// and flag are set anew.
void CharacterButtonActivation::Initialization() {
    CharacterAbility::Initialization();
    _inButtonActivatedZone = false;
    _buttonActivatedZone = nullptr;
}

// Reached even while input permission is off, which is what lets a Frozen character use a zone.
void CharacterButtonActivation::HandleInput() {
    const InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    const IMInput::IMButton* button = input->InteractButton();
    if (button && button->State.CurrentState() == IMInput::ButtonStates::ButtonDown) ButtonActivation();
}

void CharacterButtonActivation::ButtonActivation() {
    TriggerActivated* zone = _buttonActivatedZone.Get();
    if (!_inButtonActivatedZone || !zone) return;
    // A missing condition machine is treated as Normal. ControlledMovement, Paused and Dead refuse
    // the activation.
    const CharacterConditions condition = _condition ? _condition->CurrentState() : CharacterConditions::Normal;
    if (condition != CharacterConditions::Normal && condition != CharacterConditions::Frozen) return;
    const CharacterControllerAbility* controller = _controller.Get();
    // The ground rule applies only when a controller exists; without one the zone fires
    // regardless.
    if (zone->CanOnlyActivateIfGrounded && controller && !controller->State().IsGrounded()) return;
    zone->TriggerEnterAction();
    _activating = true;
}

void CharacterButtonActivation::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    _activating = false;
}

void CharacterButtonActivation::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Activating", platform::AnimatorControllerParameterType::Bool);
}

// The name must match the registered one exactly, or the character ignores the update.
void CharacterButtonActivation::UpdateAnimator() {
    if (Character* character = _character.Get()) character->UpdateAnimatorBool("Activating", _activating);
}

}  // namespace GameEngine
