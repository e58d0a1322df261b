#include "game/character/abilities/CharacterPushable.h"

#include "game/character/abilities/MovementInput.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/ExtensionMethods.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Vector3;

namespace {

// The decay time adds dt / MovementTime every frame; in floats five steps of 0.2 may sum to 0.99999994.
// Without this margin such a push would outlive MovementTime by a whole frame.
constexpr float DecayEndTolerance = 1e-5f;

}  // namespace

bool CharacterPushable::CanBePushedBy(CharacterTypes kind) const { return ExtensionMethods::HasFlag(PushableBy, kind); }

void CharacterPushable::Initialization() {
    GroundMovementAbility::Initialization();
    _movementForbidden = false;
    _movementSpeed = Vector3::Zero();
    // The running push ends with the speed: a decay left behind would keep subtracting from the new zero speed
    // and leave a revived block sliding backwards for good.
    _decayingForce = Vector3::Zero();
    _decayTime = 1.0f;
    if (MovementTime <= 0.0f && !_movementTimeReported) {
        _movementTimeReported = true;
        platform::Log::Warning("CharacterPushable on '" + GetGameObject().Name() + "': MovementTime is " +
                               std::to_string(MovementTime) + "; expected above 0, so every push ends at once");
    }
}

void CharacterPushable::SetDecayingForce(Vector3 force) {
    // Replaces the running push instead of adding to it: of two pushes in one frame, the later
    // counts.
    _movementSpeed = force;
    _decayingForce = force;
    _decayTime = 0.0f;
}

void CharacterPushable::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    HandleMovement();
}

void CharacterPushable::Decay(float dt) {
    if (_decayTime >= 1.0f) return;
    Vector3 step;
    // Also keeps the division below from meeting a zero MovementTime.
    if (MovementTime <= 0.0f) {
        _decayTime = 1.0f;
        step = _decayingForce;
    } else {
        // With MovementTime 0.25 and dt 0.05 the fraction is 0.2: a push of 2 along x falls to
        // 1.8, 1.6, 1.4 and 1.2, and the fifth frame removes the remaining 1.2 at once.
        const float fraction = dt / MovementTime;
        _decayTime += fraction;
        const float length = _decayingForce.Magnitude();
        step = length > 1e-5f ? _decayingForce / length * fraction : Vector3::Zero();
        if (_decayTime >= 1.0f - DecayEndTolerance) {
            _decayTime = 1.0f;
            step = _decayingForce;
        }
    }
    _movementSpeed -= step;
    _decayingForce -= step;
}

void CharacterPushable::HandleMovement() {
    Decay(platform::Time::DeltaTime());

    UpdateWalkingSound();

    CharacterControllerAbility* controller = _controller.Get();
    if (!controller || !_movement || !_condition) return;
    if (!AbilityPermitted || _condition->CurrentState() != CharacterConditions::Normal) return;

    CheckJustGotGrounded();

    if (_movementForbidden) _movementSpeed = Vector3::Zero();

    _normalizedSpeed = MovementInput::WithoutDeadZone(_movementSpeed, DeadZone);
    const bool moving = _normalizedSpeed != Vector3::Zero();
    UpdateWalkingState(controller->State().IsCollidingBelow, moving);

    _movementForce = HandleFriction(_normalizedSpeed);
    // The vertical speed stays gravity's.
    controller->SetAxisXForce(_movementForce.x);
    controller->SetAxisZForce(_movementForce.z);
}

}  // namespace GameEngine
