/*
 * Turns a character's input into forces on its controller, and limits followers to the player's
 * pace. HandleInput or SetMove leaves a wanted movement in _movementSpeed; HandleMovement then
 * filters it, eases the controller's current speed towards the resulting target and sets the axis
 * forces. A separate step, CheckMovementRelatedToPlayer, works on the displacement the controllers
 * have already computed and cuts a follower's down to what the player's own displacement allows.
 * NormalizeMovement and OriginalizeMovement convert between input space and the configured world
 * axes in opposite directions.
 */
#include "game/character/abilities/CharacterMovement.h"

#include <cmath>
#include <limits>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/MovementInput.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Mathf;
using platform::Vector3;

float CharacterMovement::DefaultCharacterSpeed() const {
    // The level's walking speed; without a level manager, the fallback.
    if (const LevelManager* level = LevelManager::TryGetInstance()) return level->DefaultCharacterSpeed;
    return FallbackCharacterSpeed;
}

void CharacterMovement::Initialization() {
    GroundMovementAbility::Initialization();
    _movementForbidden = false;
    _inPlayerMovementZone = false;
    _movementSpeed = Vector3::Zero();
    _inputDirection = Vector3::Zero();
    SetGravityWithMovementRestriction();
    FindPlayerIfNeeded();
}

void CharacterMovement::SetGravityWithMovementRestriction() {
    // An input axis mapped to Y steers height directly, so gravity is switched off for it and on
    // otherwise. Call this again after changing either axis, or the flag and the gravity keep the
    // old setting.
    _canMoveOnYAxis = HorizontalMovementAxis == MovementAxis::Y || VerticalMovementAxis == MovementAxis::Y;
    if (CharacterControllerAbility* controller = _controller.Get()) controller->GravityActive(!_canMoveOnYAxis);
}

void CharacterMovement::FindPlayerIfNeeded() {
    MovementInput::FindPlayerIfNeeded(MovementOption, _playerController, _playerMovement);
}

// Takes a movement already in world axes: it bypasses NormalizeMovement, leaves _inputDirection
// alone and lasts until HandleInput next overwrites it.
void CharacterMovement::SetMove(Vector3 value) { _movementSpeed = value; }

void CharacterMovement::HandleInput() {
    // Horizontal input travels in x and vertical in z, the layout OriginalizeMovement returns.
    _movementSpeed = NormalizeMovement(Vector3(_horizontalInput, 0.0f, _verticalInput));
    _inputDirection = _movementSpeed;
}

Vector3 CharacterMovement::NormalizeMovement(Vector3 movement) const {
    return MovementInput::MapOntoAxes(movement, HorizontalMovementAxis, HorizontalMovementMagnitude,
                                      VerticalMovementAxis, VerticalMovementMagnitude);
}

// Recovers the input that would give this movement: 0.06 along the horizontal axis with a
// magnitude of 2 gives x = 0.03. A magnitude of 0 has no inverse, so infinity stands for "no
// limit" there.
Vector3 CharacterMovement::OriginalizeMovement(Vector3 normalizedMovement) const {
    constexpr float unlimited = std::numeric_limits<float>::infinity();
    const bool zeroHorizontal = HorizontalMovementMagnitude == 0.0f;
    const bool zeroVertical = VerticalMovementMagnitude == 0.0f;
    // Followers call this repeatedly on the player's component, so the warning is given once per
    // component.
    if ((zeroHorizontal || zeroVertical) && !_zeroMagnitudeReported) {
        _zeroMagnitudeReported = true;
        platform::Log::Warning("CharacterMovement on " + GetGameObject().Name() +
                               ": a movement magnitude of 0 cannot be inverted; followers are not limited on that axis");
    }
    const int horizontal = MovementInput::AxisIndex(HorizontalMovementAxis);
    const int vertical = MovementInput::AxisIndex(VerticalMovementAxis);
    Vector3 result = Vector3::Zero();
    result.x = zeroHorizontal ? unlimited : normalizedMovement[horizontal] / HorizontalMovementMagnitude;
    result.z = zeroVertical ? unlimited : normalizedMovement[vertical] / VerticalMovementMagnitude;
    return result;
}

void CharacterMovement::ProcessAbility() {
    CharacterAbility::ProcessAbility();
    HandleMovement();
}

void CharacterMovement::HandleMovement() {
    // Comes before the early returns so that the walking sound is still updated on frames where
    // movement is not permitted.
    UpdateWalkingSound();

    CharacterControllerAbility* controller = _controller.Get();
    if (!controller || !_movement || !_condition) return;
    // Returning here sets no force at all, so the controller's speed is left as it is. The
    // forbidden case below differs: it zeroes the wanted movement and lets the character slow
    // down.
    if (!AbilityPermitted || _condition->CurrentState() != CharacterConditions::Normal) return;

    CheckJustGotGrounded();

    if (_movementForbidden || (MovementOption == MovementType::MovableWhenInsideOfPlayerZone && !_inPlayerMovementZone))
        _movementSpeed = Vector3::Zero();

    // Small movements are dropped here, so stick drift neither counts as moving nor shifts the
    // target speed.
    _normalizedSpeed = MovementInput::WithoutDeadZone(_movementSpeed, 0.1f);
    const bool moving = _normalizedSpeed != Vector3::Zero();

    // Checks the controller as well as the axes, because gravity may have been switched back on
    // since initialization. A flying character counts as supported and gets the ground
    // acceleration.
    const bool flying = _canMoveOnYAxis && !controller->GravityEnabled();
    const bool supported = controller->State().IsCollidingBelow || flying;
    UpdateWalkingState(supported, moving);

    const CharacterControllerParameters& parameters = controller->Parameters();
    const float acceleration = supported ? parameters.SpeedAccelerationOnGround : parameters.SpeedAccelerationInAir;
    const Vector3 target = _normalizedSpeed * DefaultCharacterSpeed() * parameters.SpeedFactor;
    const float dt = platform::Time::DeltaTime();
    const Vector3 speed = controller->Speed();
    // Starts from the controller's actual speed, so the approach slows as it nears the target:
    // from 0 towards 4 with acceleration 10 and dt 0.02, the first frame gives 0.8 and the next
    // 1.44 before friction.
    for (int a = 0; a < 3; ++a) _movementForce[a] = Mathf::Lerp(speed[a], target[a], acceleration * dt);
    _movementForce = HandleFriction(_movementForce);

    controller->SetAxisXForce(_movementForce.x);
    controller->SetAxisZForce(_movementForce.z);
    // Otherwise the vertical speed belongs to gravity and jumps, and writing it here would cancel
    // a fall.
    if (flying) controller->SetAxisYForce(_movementForce.y);
}

void CharacterMovement::CheckMovementRelatedToPlayer() {
    // The player is the reference for the limit, so it is never limited itself.
    Character* character = _character.Get();
    if (!character || character->CharacterType == Character::CharacterTypes::Player) return;
    if (!_playerController || !_playerMovement) return;
    if (MovementOption != MovementType::MoveProportionalToPlayer) return;
    MoveProportionalToPlayerUnsafe();
}

// Both controllers must have computed their displacement for this frame first, the player's
// included, or the limit would come from old values.
void CharacterMovement::MoveProportionalToPlayerUnsafe() {
    CharacterControllerAbility* controller = _controller.Get();
    CharacterControllerAbility* playerController = _playerController.Get();
    CharacterMovement* playerMovement = _playerMovement.Get();
    if (!controller || !playerController || !playerMovement) return;

    // The object that blocks the player's lateral pass on a shared axis keeps its own displacement: the
    // player is pressing against it, not walking.
    const CharacterControllerState& playerState = playerController->State();
    const platform::GameObject* self = &GetGameObject();
    // Blocking counts only when both characters map the same input to the same axis. One blocked
    // axis leaves the whole displacement unlimited, not just that axis.
    auto blocksPlayer = [&](MovementAxis playerAxis, MovementAxis ownAxis) {
        if (playerAxis != ownAxis) return false;
        if (ownAxis == MovementAxis::X) return playerState.CollidedObjectXAxis.Get() == self;
        if (ownAxis == MovementAxis::Z) return playerState.CollidedObjectZAxis.Get() == self;
        return false;
    };
    if (blocksPlayer(playerMovement->HorizontalMovementAxis, HorizontalMovementAxis)) return;
    if (blocksPlayer(playerMovement->VerticalMovementAxis, VerticalMovementAxis)) return;

    // Uses the player's resulting displacement rather than its input, so a player held up by a
    // wall holds its followers back too.
    const Vector3 playerInput = playerMovement->OriginalizeMovement(playerController->NewPosition());
    const Vector3 limit = NormalizeMovement(playerInput);

    Vector3 newPosition = controller->NewPosition();
    // Limits the size and keeps the follower's own direction: with a bound of 0.1, -0.3 becomes
    // -0.1 and 0.05 stays. A bound of 0 stops it.
    auto clampTo = [](float value, float bound) {
        return std::fabs(value) > std::fabs(bound) ? std::copysign(std::fabs(bound), value) : value;
    };
    newPosition.x = clampTo(newPosition.x, limit.x);
    newPosition.z = clampTo(newPosition.z, limit.z);
    // Under gravity the vertical displacement is left alone, so a follower keeps falling while the
    // player stands still.
    if (_canMoveOnYAxis && !controller->GravityEnabled()) newPosition.y = clampTo(newPosition.y, limit.y);

    // Applied after the clamp so that the zero holds whatever the limit allowed.
    if (playerController->IsCollidedObjectXAxisInRayOffset()) newPosition.x = 0.0f;
    if (playerController->IsCollidedObjectZAxisInRayOffset()) newPosition.z = 0.0f;
    controller->SetNewPosition(newPosition);
}

void CharacterMovement::OnTriggerEnter(platform::BoxCollider& other) {
    // The flag is maintained under this option alone; HandleMovement zeroes the wanted movement
    // while it is false.
    if (MovementOption == MovementType::MovableWhenInsideOfPlayerZone && MovementInput::IsPlayer(other))
        _inPlayerMovementZone = true;
}

void CharacterMovement::OnTriggerExit(platform::BoxCollider& other) {
    if (MovementOption == MovementType::MovableWhenInsideOfPlayerZone && MovementInput::IsPlayer(other))
        _inPlayerMovementZone = false;
}

void CharacterMovement::OnKelEvent(EngineEvent engineEvent) {
    // Read before the event is moved into the base handler, after which its contents can no longer
    // be relied on.
    const EngineEventTypes type = engineEvent.EventType;
    GroundMovementAbility::OnKelEvent(std::move(engineEvent));
    if (type == EngineEventTypes::LevelStart || type == EngineEventTypes::Respawn) FindPlayerIfNeeded();
}

}  // namespace GameEngine
