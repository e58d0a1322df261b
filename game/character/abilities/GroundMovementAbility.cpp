/*
 * Holds the movement state changes, landing reaction and animator output for abilities that walk
 * on the ground. A derived ability calls UpdateWalkingState with what it found out about support
 * and motion, while CheckJustGotGrounded reads the landing from the controller's state. Both write
 * to the shared movement state machine, and UpdateAnimator later reports from it.
 */
#include "game/character/abilities/GroundMovementAbility.h"

#include "game/character/abilities/Character.h"
#include "game/character/abilities/GroundFriction.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/sound/SoundSeam.h"
#include "platform/object/Transform.h"

namespace GameEngine {

void GroundMovementAbility::UpdateWalkingState(bool supported, bool moving) {
    StateMachine<MovementStates>& movement = *_movement;
    // _movement must be set before this is called. The three checks run in order and each reads
    // the state afresh, so one call can make two changes: a walker that stops and loses its
    // support goes to Idle, with the stop sound, and then to Falling.
    if (supported && moving && movement.CurrentState() == MovementStates::Idle) {
        movement.ChangeState(MovementStates::Walking);
        PlayAbilityStartSfx();
        PlayAbilityUsedSfx();
    }
    if (movement.CurrentState() == MovementStates::Walking && !moving) {
        movement.ChangeState(MovementStates::Idle);
        PlayAbilityStopSfx();
    }
    if (!supported &&
        (movement.CurrentState() == MovementStates::Walking || movement.CurrentState() == MovementStates::Idle))
        movement.ChangeState(MovementStates::Falling);
}

void GroundMovementAbility::CheckJustGotGrounded() {
    CharacterControllerAbility* controller = _controller.Get();
    if (!controller || !_movement || !controller->State().JustGotGrounded) return;
    _movement->ChangeState(controller->State().ColliderResized ? MovementStates::Crouching : MovementStates::Idle);
    controller->SlowFall(0.0f);
    // The character's transform is preferred, as the ability may sit on another object than the
    // character. The effect takes only its rotation from there; its place is the bottom of the
    // controller's bounds.
    const platform::Transform& body = _character ? _character->GetTransform() : GetTransform();
    if (!TouchTheGroundEffect.IsEmpty())
        TouchTheGroundEffect.Instantiate(controller->BoundInfo().BoundsBottom, body.Rotation());
    PlayTouchTheGroundSfx();
}

platform::Vector3 GroundMovementAbility::HandleFriction(platform::Vector3 force) {
    return GroundFriction::Apply(force, _controller.Get());
}

void GroundMovementAbility::PlayTouchTheGroundSfx() {
    const platform::Transform& body = _character ? _character->GetTransform() : GetTransform();
    PlaySfxAt(TouchTheGroundSfx, body.Position(), TouchTheGroundSfxVolume);
}

// Initialization is virtual, so a derived ability's own set-up runs again too.
void GroundMovementAbility::OnRevive() { Initialization(); }

void GroundMovementAbility::OnEnable() {
    CharacterAbility::OnEnable();
    AlsoOnRevive([this] { OnRevive(); });
}

void GroundMovementAbility::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Speed", platform::AnimatorControllerParameterType::Float);
    RegisterAnimatorParameter("Walking", platform::AnimatorControllerParameterType::Bool);
}

void GroundMovementAbility::UpdateAnimator() {
    Character* character = _character.Get();
    if (!character) return;
    // "Speed" is the length of _normalizedSpeed, not of the force in units per second, and so is
    // never negative. Both names must match those registered above.
    character->UpdateAnimatorFloat("Speed", _normalizedSpeed.Magnitude());
    character->UpdateAnimatorBool("Walking", _movement && _movement->CurrentState() == MovementStates::Walking);
}

}  // namespace GameEngine
