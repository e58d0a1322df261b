/*
 * Detects when the character presses against a pushable object and keeps the Pushing state, its
 * sounds and the push force in step. ProcessAbility casts rays along the movement, derives two
 * flags from the hits, and starts or ends the push from them. PushAlong turns a direction handed
 * in into a force, using the _physicsPushForce that was last set.
 */
#include "game/character/abilities/CharacterPush.h"

#include <cmath>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/ExtensionMethods.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"

namespace GameEngine {

using platform::Vector3;
using Direction = CharacterControllerAbility::RaycastDirections;

Vector3 CharacterPush::PushAlong(Vector3 externalForce) const {
    // Height is dropped before normalizing, so only the direction on the ground counts: (3, 5, 4)
    // becomes (0.6, 0, 0.8), and a push force of 2 gives (1.2, 0, 1.6). An input with almost no
    // horizontal part gives zero instead of a division by a tiny length.
    Vector3 horizontal(externalForce.x, 0.0f, externalForce.z);
    const float length = horizontal.Magnitude();
    horizontal = length > 0.00001f ? horizontal / length : Vector3::Zero();
    return horizontal * _physicsPushForce;
}

void CharacterPush::Initialization() {
    CharacterAbility::Initialization();
    _physicsInteraction = CanPush;
    _physicsPushForce = PushForce;
}

void CharacterPush::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    if (!CanPush || !AbilityPermitted) return;
    CharacterControllerAbility* controller = _controller.Get();
    Character* character = _character.Get();
    if (!controller || !character || !_movement) return;

    const bool grounded = controller->State().IsCollidingBelow;
    if (PushWhenGroundedOnly && !grounded) {
        _physicsPushForce = 0.0f;
        return;
    }

    // Cleared before each cast, because the callback below only ever sets them.
    _collidingWithPushable = false;
    _collidingWithEnoughSpeed = false;
    const Vector3 speed = controller->Speed();
    const Character::CharacterTypes kind = character->CharacterType;
    controller->CastRaysToMovementDirection(
        DetectionRaycastLength, platform::Color::Yellow(), controller->PlatformMask,
        [&](platform::RaycastHit& hit, Direction direction) {
            if (!hit.Collider) return;
            auto* pushable = ExtensionMethods::GetComponentNoAlloc<CharacterPushable>(hit.Collider->GetGameObject());
            if (pushable && pushable->CanBePushedBy(kind)) {
                _collidingPushable = pushable;
                _collidingWithPushable = true;
            }
            // Only the speed on the ray's own axis counts, and by size: for a left hit, -0.5 along
            // x passes a MinimumPushSpeed of 0.1, while speed along z adds nothing.
            float along = 0.0f;
            switch (direction) {
                case Direction::left:
                case Direction::right: along = speed.x; break;
                case Direction::front:
                case Direction::back: along = speed.z; break;
                case Direction::up:
                case Direction::down: along = speed.y; break;
            }
            if (std::fabs(along) > MinimumPushSpeed) _collidingWithEnoughSpeed = true;
        });

    const MovementStates state = _movement->CurrentState();
    if (grounded && _collidingWithPushable && _collidingWithEnoughSpeed && state != MovementStates::Pushing &&
        state != MovementStates::Jumping) {
        _physicsPushForce = PushForce;
        PlayAbilityStartSfx();
        PlayAbilityUsedSfx();
        _movement->ChangeState(MovementStates::Pushing);
    }

    // Reads the state afresh, since the block above may just have changed it.
    if (_movement->CurrentState() == MovementStates::Pushing && (!_collidingWithPushable || !_collidingWithEnoughSpeed)) {
        _physicsPushForce = 0.0f;
        _movement->ChangeState(MovementStates::Idle);
        PlayAbilityStopSfx();
        StopAbilityUsedSfx();
    }

    // Catches a push that was ended from elsewhere, where the state has already changed but the
    // used sound is still marked as in progress.
    if (_movement->CurrentState() != MovementStates::Pushing && _abilityInProgressSfx) {
        _physicsPushForce = 0.0f;
        PlayAbilityStopSfx();
        StopAbilityUsedSfx();
    }
}

void CharacterPush::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Pushing", platform::AnimatorControllerParameterType::Bool);
}

void CharacterPush::UpdateAnimator() {
    if (Character* character = _character.Get())
        character->UpdateAnimatorBool("Pushing", _movement && _movement->CurrentState() == MovementStates::Pushing);
}

}  // namespace GameEngine
