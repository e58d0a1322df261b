#pragma once
// The walking ability: maps the two movement inputs onto world axes, accelerates the controller's speed
// towards the walking speed, applies ground friction and keeps the movement state (Idle, Walking, Falling,
// Crouching) current. Non-player objects use it too, to follow the player's displacement proportionally or
// to move only while the player stands in their trigger.

#include <cstdint>

#include "game/character/abilities/GroundMovementAbility.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
}

namespace GameEngine {

class CharacterMovement : public GroundMovementAbility {
public:
    // How a non-player object moves.
    enum class MovementType : int32_t {
        None = 0,                           ///< from its own inputs only
        MoveProportionalToPlayer = 1,       ///< never farther per frame than the player's mapped displacement
        MovableWhenInsideOfPlayerZone = 2,  ///< only while the player is inside this object's trigger
    };
    enum class MovementAxis : int32_t { X = 0, Y = 1, Z = 2 };

    // Walking speed until the level manager provides the level's own, units/s.
    static constexpr float FallbackCharacterSpeed = 3.0f;

    /// How a non-player object moves.
    MovementType MovementOption = MovementType::None;
    /// World axis driven by the horizontal input.
    MovementAxis HorizontalMovementAxis = MovementAxis::X;
    /// Factor on the horizontal input; the player's also divides displacements for proportional followers.
    float HorizontalMovementMagnitude = 1.0f;
    /// World axis driven by the vertical input.
    MovementAxis VerticalMovementAxis = MovementAxis::Z;
    /// Factor on the vertical input.
    float VerticalMovementMagnitude = 1.0f;

    // The mapped input of the last input step; the controller turns the character towards it.
    platform::Vector3 InputDirection() const { return _inputDirection; }
    bool InPlayerMovementZone() const { return _inPlayerMovementZone; }
    bool CanMoveOnYAxis() const { return _canMoveOnYAxis; }
    // The level's walking speed, units/s.
    float DefaultCharacterSpeed() const;

    void Initialization() override;
    void ProcessAbility() override;
    void HandleInput() override;
    void OnKelEvent(EngineEvent engineEvent) override;
    using CharacterAbility::OnKelEvent;
    void OnTriggerEnter(platform::BoxCollider& other) override;
    void OnTriggerExit(platform::BoxCollider& other) override;

    // An input substitute for scripts: the mapped movement of the next frames (world axes, before the
    // dead zone).
    virtual void SetMove(platform::Vector3 value);
    // Inputs (x horizontal, z vertical) onto the movement axes, scaled by the magnitudes.
    virtual platform::Vector3 NormalizeMovement(platform::Vector3 movement) const;
    // The inverse for distinct axes: world displacement back to input values. A magnitude of 0 cannot be
    // inverted; that axis then reads as unlimited (infinity), with one warning.
    virtual platform::Vector3 OriginalizeMovement(platform::Vector3 normalizedMovement) const;
    virtual void HandleMovement();
    virtual void SetGravityWithMovementRestriction();
    virtual void FindPlayerIfNeeded();
    // Called by the controller between its ray passes and the move.
    virtual void CheckMovementRelatedToPlayer();
    virtual void MoveProportionalToPlayerUnsafe();

protected:
    platform::Vector3 _inputDirection{};
    bool _canMoveOnYAxis = false;
    platform::Ref<CharacterControllerAbility> _playerController;
    platform::Ref<CharacterMovement> _playerMovement;
    bool _inPlayerMovementZone = false;
    mutable bool _zeroMagnitudeReported = false;
};

}  // namespace GameEngine
