/*
 * Input becomes spin in three stages that share member fields. HandleInput maps the two inputs
 * into _rotationSpeed. ProcessAbility then applies the dead zone, the turning speed, the
 * controller's speed factor and the friction, and leaves the result in _movementForce. The late
 * update turns every listed object by that force times the frame time. The trigger callbacks take
 * part only through _inPlayerMovementZone, which can hold the input at zero.
 */
#include "game/character/abilities/CharacterRotationMovement.h"

#include <cmath>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/GroundFriction.h"
#include "game/character/abilities/MovementInput.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/level/LevelManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Vector3;

float CharacterRotationMovement::RotationSpeed() const {
    // The level's turning speed; without a level manager, the fallback.
    if (const LevelManager* level = LevelManager::TryGetInstance()) return level->DefaultCharacterRotationSpeed;
    return FallbackRotationSpeed;
}

void CharacterRotationMovement::Initialization() {
    CharacterAbility::Initialization();
    // This also runs on every revival, so a ban set before death is lifted and the zone flag waits
    // for the next trigger enter. _movementForce is not reset here; it keeps its value until
    // HandleMovement computes a new one.
    _movementForbidden = false;
    _inPlayerMovementZone = false;
    _rotationSpeed = Vector3::Zero();
    _inputDirection = Vector3::Zero();
    FindPlayerIfNeeded();
}

void CharacterRotationMovement::FindPlayerIfNeeded() {
    MovementInput::FindPlayerIfNeeded(RotationOption, _playerController, _playerMovement);
}

void CharacterRotationMovement::SetRotationSpeed(Vector3 value) { _rotationSpeed = value; }

void CharacterRotationMovement::HandleInput() {
    // The horizontal input travels in x and the vertical one in z. This overwrites a value given
    // through SetRotationSpeed, so a script has to set its value after this call and before
    // ProcessAbility.
    _rotationSpeed = NormalizeRotation(Vector3(_horizontalInput, 0.0f, _verticalInput));
    _inputDirection = _rotationSpeed;
}

Vector3 CharacterRotationMovement::NormalizeRotation(Vector3 movement) const {
    if (RotateOnSingleAxis) {
        // Magnitudes are compared, so the sign does not matter: inputs (0.6, 0, -0.8) become (0,
        // 0, -0.8).
        if (std::fabs(movement.z) > std::fabs(movement.x)) movement.x = 0.0f;
        else movement.z = 0.0f;
    }
    return MovementInput::MapOntoAxes(movement, HorizontalMovementAxis, HorizontalMovementMagnitude,
                                      VerticalMovementAxis, VerticalMovementMagnitude);
}

Vector3 CharacterRotationMovement::OriginalizeMovement(Vector3 normalizedMovement) const {
    Vector3 result = Vector3::Zero();
    // With a magnitude of 2, an axis value of 1 reads back as 0.5. The test prevents a division by
    // zero. If both inputs drive the same axis, both results are read from that one component.
    if (HorizontalMovementMagnitude != 0.0f)
        result.x = normalizedMovement[MovementInput::AxisIndex(HorizontalMovementAxis)] / HorizontalMovementMagnitude;
    if (VerticalMovementMagnitude != 0.0f)
        result.z = normalizedMovement[MovementInput::AxisIndex(VerticalMovementAxis)] / VerticalMovementMagnitude;
    return result;
}

void CharacterRotationMovement::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    HandleMovement();
}

void CharacterRotationMovement::HandleMovement() {
    // The walking sound follows the movement state other abilities set.
    UpdateWalkingSound();

    // Leaving here also keeps the old force when the ability is not permitted. A ban through
    // _movementForbidden works differently: the calculation below still runs, with zero input.
    if (!AbilityPermitted || !_condition || _condition->CurrentState() != CharacterConditions::Normal) return;

    if (_movementForbidden || (RotationOption == MovementType::MovableWhenInsideOfPlayerZone && !_inPlayerMovementZone))
        _rotationSpeed = Vector3::Zero();

    _normalizedSpeed = MovementInput::WithoutDeadZone(_rotationSpeed, DeadZone);

    const CharacterControllerAbility* controller = _controller.Get();
    // Without a controller the factor is neutral: full input at the fallback speed gives 1 × 90 ×
    // 1 = 90 degrees per second.
    const float speedFactor = controller ? controller->Parameters().SpeedFactor : 1.0f;
    _movementForce = _normalizedSpeed * RotationSpeed() * speedFactor;
    if (FrictionAffectsRotation) _movementForce = HandleFriction(_movementForce);
}

// The walking ability's rule, applied to degrees per second against the controller's linear speed, as the
// rotating objects have no speed of their own to ease from.
Vector3 CharacterRotationMovement::HandleFriction(Vector3 force) {
    // For a friction of 0.5 and a frame of 0.02 s the easing share is 0.02 × 0.5 × 10 = 0.1, so a
    // force of 90 with the controller at rest comes out as 9.
    return GroundFriction::Apply(force, _controller.Get());
}

// Runs whether or not this frame's process phase changed the force: with the condition not Normal the last
// processed force goes on spinning the objects.
void CharacterRotationMovement::LateUpdateProcessAbility() {
    // The force is per second, so 90 degrees per second over a 0.02 s frame turns an object by 1.8
    // degrees. List entries that no longer resolve to an object are skipped.
    const Vector3 step = _movementForce * platform::Time::DeltaTime();
    for (const auto& object : ObjectsToRotate)
        if (platform::GameObject* o = object.Get()) o->GetTransform().Rotate(step, platform::Space::Self);
}

void CharacterRotationMovement::OnTriggerEnter(platform::BoxCollider& other) {
    if (RotationOption == MovementType::MovableWhenInsideOfPlayerZone && MovementInput::IsPlayer(other))
        _inPlayerMovementZone = true;
}

void CharacterRotationMovement::OnTriggerExit(platform::BoxCollider& other) {
    if (RotationOption == MovementType::MovableWhenInsideOfPlayerZone && MovementInput::IsPlayer(other))
        _inPlayerMovementZone = false;
}

void CharacterRotationMovement::OnEnable() {
    CharacterAbility::OnEnable();
    AlsoOnRevive([this] { OnRevive(); });
}

void CharacterRotationMovement::OnRevive() { Initialization(); }

}  // namespace GameEngine
