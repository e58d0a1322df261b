/*
 * Moves a character between idle, walking, falling and landing states, and mirrors the result to
 * its animator. The caller owns the state machine and passes it in, so the functions share that
 * state and keep none themselves. Landing leaves the state at Idle or Crouching; from Idle, a
 * later update can start walking again.
 */
#include "game/character/abilities/WalkingState.h"

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/object/Transform.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

void WalkingState::Update(CharacterAbility& ability, StateMachine<MovementStates>& movement, bool supported,
                          bool moving) {
    // The three checks run in order and each reads the state afresh. A walker that is neither
    // moving nor supported goes to Idle with the stop sound, then to Falling, in one call.
    if (supported && moving && movement.CurrentState() == MovementStates::Idle) {
        movement.ChangeState(MovementStates::Walking);
        ability.PlayAbilityStartSfx();
        ability.PlayAbilityUsedSfx();
    }
    if (movement.CurrentState() == MovementStates::Walking && !moving) {
        movement.ChangeState(MovementStates::Idle);
        ability.PlayAbilityStopSfx();
    }
    if (!supported &&
        (movement.CurrentState() == MovementStates::Walking || movement.CurrentState() == MovementStates::Idle))
        movement.ChangeState(MovementStates::Falling);
}

bool WalkingState::CheckJustGotGrounded(CharacterControllerAbility* controller, StateMachine<MovementStates>* movement,
                                        const platform::TemplateRef& effect, const platform::Transform& body) {
    if (!controller || !movement || !controller->State().JustGotGrounded) return false;
    movement->ChangeState(controller->State().ColliderResized ? MovementStates::Crouching : MovementStates::Idle);
    controller->SlowFall(0.0f);
    if (!effect.IsEmpty()) effect.Instantiate(controller->BoundInfo().BoundsBottom, body.Rotation());
    return true;
}

void WalkingState::InitializeAnimatorParameters(CharacterAbility& ability) {
    ability.RegisterAnimatorParameter("Speed", platform::AnimatorControllerParameterType::Float);
    ability.RegisterAnimatorParameter("Walking", platform::AnimatorControllerParameterType::Bool);
}

void WalkingState::UpdateAnimator(Character& character, const StateMachine<MovementStates>* movement,
                                  platform::Vector3 normalizedSpeed) {
    // The magnitude drops the direction, so moving left or right gives the same value.
    character.UpdateAnimatorFloat("Speed", normalizedSpeed.Magnitude());
    // Without a state machine the flag is written as false, not left at its last value.
    character.UpdateAnimatorBool("Walking", movement && movement->CurrentState() == MovementStates::Walking);
}

}  // namespace GameEngine
