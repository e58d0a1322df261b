/*
 * Each frame ProcessAbility looks for a block in the direction of movement and compares the answer
 * with the movement state to start, keep or end a push. Detect fills two flags, one for a pushable
 * met and one for enough speed, and both must be up for the state to enter or stay in Pushing. The
 * push force follows these changes: PushForce on entry, 0 when the push ends or the ground is
 * lost. PushAlong turns that force into the vector for a touched block.
 */
#include "game/character/abilities/CharacterPush.h"

#include <cmath>
#include <iterator>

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

// With a force of 2, (3, -5, 4) has the horizontal length 5 and gives (1.2, 0, 1.6). The length
// check keeps a purely vertical force from dividing by zero.
Vector3 CharacterPush::PushAlong(Vector3 externalForce) const {
    Vector3 horizontal(externalForce.x, 0.0f, externalForce.z);
    const float length = horizontal.Magnitude();
    horizontal = length > 0.00001f ? horizontal / length : Vector3::Zero();
    return horizontal * _physicsPushForce;
}

void CharacterPush::Initialization() {
    CharacterAbility::Initialization();
    // ProcessAbility reads CanPush afresh each frame, but PhysicsInteraction reports this copy, so
    // a later change of CanPush reaches it only when Initialization runs again.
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
    // Without ground the force must drop before the early return, as the code below that would
    // clear it is not reached.
    if (PushWhenGroundedOnly && !grounded) {
        _physicsPushForce = 0.0f;
        return;
    }

    // Detect only ever raises these flags, so they must be lowered first. The pushable reference
    // is not cleared and keeps the last block met.
    _collidingWithPushable = false;
    _collidingWithEnoughSpeed = false;
    Detect(*controller, character->CharacterType);

    const MovementStates state = _movement->CurrentState();
    // Leaving out Pushing makes the sounds and the state change happen once per push; leaving out
    // Jumping keeps a jump from being overwritten while the character still touches the ground.
    if (grounded && _collidingWithPushable && _collidingWithEnoughSpeed && state != MovementStates::Pushing &&
        state != MovementStates::Jumping) {
        _physicsPushForce = PushForce;
        PlayAbilityStartSfx();
        PlayAbilityUsedSfx();
        _movement->ChangeState(MovementStates::Pushing);
    }

    // The state is read again because the step above may have changed it. A push entered there
    // cannot end here in the same frame, since entry needs both flags up.
    if (_movement->CurrentState() == MovementStates::Pushing && (!_collidingWithPushable || !_collidingWithEnoughSpeed)) {
        _physicsPushForce = 0.0f;
        _movement->ChangeState(MovementStates::Idle);
        PlayAbilityStopSfx();
        StopAbilityUsedSfx();
    }

    // Catches a push ended from elsewhere: the state is no longer Pushing but the sound is still
    // in progress, so force and sound are ended without touching the new state.
    if (_movement->CurrentState() != MovementStates::Pushing && _abilityInProgressSfx) {
        _physicsPushForce = 0.0f;
        PlayAbilityStopSfx();
        StopAbilityUsedSfx();
    }
}

// The result keeps its sign; callers compare its absolute value, so -3 to the left counts like 3
// to the right.
float CharacterPush::SpeedAlong(Direction direction, Vector3 speed) {
    switch (direction) {
        case Direction::left:
        case Direction::right: return speed.x;
        case Direction::front:
        case Direction::back: return speed.z;
        case Direction::up:
        case Direction::down: break;
    }
    return speed.y;
}

// The controller's grids along each axis of its stored movement direction (x, then y, then z), as long as the
// detection rays. A grid is cast in full only when a pushable this character may push lies around it; else its
// hits can only raise the speed flag (any hit does, once the speed along it is enough), so while that flag can
// still change one ray that hits is enough, and otherwise none is cast. On open ground that leaves most frames
// with one detection ray or none.
void CharacterPush::Detect(CharacterControllerAbility& controller, Character::CharacterTypes kind) {
    const Vector3 speed = controller.Speed();
    const int32_t mask = controller.PlatformMask;
    auto onHit = [&](platform::RaycastHit& hit, Direction direction) {
        if (!hit.Collider) return;
        auto* pushable = ExtensionMethods::GetComponentNoAlloc<CharacterPushable>(hit.Collider->GetGameObject());
        if (pushable && pushable->CanBePushedBy(kind)) {
            _collidingPushable = pushable;
            _collidingWithPushable = true;
        }
        // The speed is judged for any collider hit, pushable or not. The comparison is strict: at
        // the default minimum of 0.05, a speed of exactly 0.05 does not count.
        if (std::fabs(SpeedAlong(direction, speed)) > MinimumPushSpeed) _collidingWithEnoughSpeed = true;
    };
    auto cast = [&](Direction direction) {
        switch (GridNeeded(controller, direction, kind, speed)) {
            case Grid::None: return;
            case Grid::AnyHit:
                if (controller.AnyRayHits(direction, DetectionRaycastLength, mask)) _collidingWithEnoughSpeed = true;
                return;
            case Grid::Full: break;
        }
        auto forward = [&onHit, direction](platform::RaycastHit& hit) { onHit(hit, direction); };
        controller.CastRays(direction, DetectionRaycastLength, platform::Color::Yellow(), controller.RaycastHits(),
                            mask, Vector3::Zero(), forward);
    };
    // Faces are handled in turn, so a speed flag raised by one face spares later faces without a
    // pushable their ray.
    controller.ForEachMovementFace(cast);
}

CharacterPush::Grid CharacterPush::GridNeeded(const CharacterControllerAbility& controller, Direction direction,
                                             Character::CharacterTypes kind, Vector3 speed) const {
    platform::BoxCollider* around[CharacterControllerAbility::MaxCollidersAround];
    // Reach and mask must match those of the rays cast in Detect, or a block the rays could hit
    // might be missed here.
    const int count = controller.CollidersAround(direction, DetectionRaycastLength, controller.PlatformMask, around);
    if (count == 0) return Grid::None;
    // A full buffer may have left colliders out, perhaps a pushable one, so the whole grid is
    // cast.
    if (static_cast<size_t>(count) == std::size(around)) return Grid::Full;   // too many to tell
    for (int i = 0; i < count; ++i) {
        const auto* pushable = ExtensionMethods::GetComponentNoAlloc<CharacterPushable>(around[i]->GetGameObject());
        if (pushable && pushable->CanBePushedBy(kind)) return Grid::Full;
    }
    const bool speedCounts = !_collidingWithEnoughSpeed && std::fabs(SpeedAlong(direction, speed)) > MinimumPushSpeed;
    return speedCounts ? Grid::AnyHit : Grid::None;
}

void CharacterPush::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Pushing", platform::AnimatorControllerParameterType::Bool);
}

void CharacterPush::UpdateAnimator() {
    if (Character* character = _character.Get())
        character->UpdateAnimatorBool("Pushing", _movement && _movement->CurrentState() == MovementStates::Pushing);
}

}  // namespace GameEngine
