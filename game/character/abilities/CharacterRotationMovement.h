#pragma once
// Spins a list of scene objects with the two movement inputs instead of moving the character: the inputs map
// onto rotation axes as the walking ability maps them onto world axes, and become an angular velocity with the
// same dead zone, zone option and ground friction. It never touches the movement state or the controller's
// force.

#include <vector>

#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterMovement.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
class GameObject;
}  // namespace platform

namespace GameEngine {

class CharacterRotationMovement : public CharacterAbility {
public:
    using MovementType = CharacterMovement::MovementType;
    using MovementAxis = CharacterMovement::MovementAxis;

    // Degrees per second at full input until the level manager gives the level's own.
    static constexpr float FallbackRotationSpeed = 90.0f;
    // Components of the mapped input closer to 0 than this are dropped.
    static constexpr float DeadZone = 0.1f;

    /// MovableWhenInsideOfPlayerZone spins only while the player is in this object's trigger; the other values
    /// only decide whether the player is looked up.
    MovementType RotationOption = MovementType::None;
    /// Rotation axis driven by the horizontal input.
    MovementAxis HorizontalMovementAxis = MovementAxis::X;
    /// Factor on the horizontal input.
    float HorizontalMovementMagnitude = 1.0f;
    /// Rotation axis driven by the vertical input.
    MovementAxis VerticalMovementAxis = MovementAxis::Z;
    /// Factor on the vertical input.
    float VerticalMovementMagnitude = 1.0f;
    /// Only the stronger of the two inputs is used (the horizontal one on a tie).
    bool RotateOnSingleAxis = true;
    /// Apply the ground friction rule to the angular velocity.
    bool FrictionAffectsRotation = true;
    /// The objects that are spun, each about its own axes.
    std::vector<platform::Ref<platform::GameObject>> ObjectsToRotate;

    bool MovementForbidden() const { return _movementForbidden; }
    void SetMovementForbidden(bool forbidden) { _movementForbidden = forbidden; }
    // Angular velocity in degrees/s per axis, applied after all updates.
    platform::Vector3 MovementForce() const { return _movementForce; }
    platform::Vector3 InputDirection() const { return _inputDirection; }
    platform::Vector3 NormalizedSpeed() const { return _normalizedSpeed; }
    bool InPlayerMovementZone() const { return _inPlayerMovementZone; }
    // Degrees per second at full input: the level manager's DefaultCharacterRotationSpeed.
    float RotationSpeed() const;

    void Initialization() override;
    void ProcessAbility() override;
    void LateUpdateProcessAbility() override;
    void HandleInput() override;
    void OnEnable() override;
    void OnTriggerEnter(platform::BoxCollider& other) override;
    void OnTriggerExit(platform::BoxCollider& other) override;

    // An input substitute for scripts: the mapped rotation input of the next frames (before the dead zone).
    virtual void SetRotationSpeed(platform::Vector3 value);
    // Inputs (x horizontal, z vertical) onto the rotation axes; with RotateOnSingleAxis the weaker is dropped.
    virtual platform::Vector3 NormalizeRotation(platform::Vector3 movement) const;
    // The inverse for distinct axes: axis values back to input values (a magnitude of 0 reads as 0).
    virtual platform::Vector3 OriginalizeMovement(platform::Vector3 normalizedMovement) const;
    virtual void HandleMovement();
    virtual void FindPlayerIfNeeded();
    virtual platform::Vector3 HandleFriction(platform::Vector3 force);
    virtual void OnRevive();

protected:
    bool _movementForbidden = false;
    platform::Vector3 _rotationSpeed{};
    platform::Vector3 _normalizedSpeed{};
    platform::Vector3 _movementForce{};
    platform::Vector3 _inputDirection{};
    platform::Ref<CharacterControllerAbility> _playerController;
    platform::Ref<CharacterMovement> _playerMovement;
    bool _inPlayerMovementZone = false;
};

}  // namespace GameEngine
