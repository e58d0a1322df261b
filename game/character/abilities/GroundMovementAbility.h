#pragma once
// What the walking ability and the pushable block share: both move their own character by a speed handed to its
// controller, so they change its movement state by the same rules (Idle, Walking, Falling, and the landing),
// play the same landing effect and sound, ease by the same ground friction, drive the same two animator
// parameters and run their set-up again when their character is revived.

#include "game/character/abilities/CharacterAbility.h"
#include "platform/math/Vector3.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

class GroundMovementAbility : public CharacterAbility {
public:
    /// Effect spawned at the bottom of the character's bounds on landing; empty for none.
    platform::TemplateRef TouchTheGroundEffect;
    /// Sound played on landing; empty for none.
    platform::AssetPath TouchTheGroundSfx;
    /// 0..1, volume of that sound.
    float TouchTheGroundSfxVolume = 1.0f;

    // While true the ability's own speed is ignored (the target speed is 0).
    bool MovementForbidden() const { return _movementForbidden; }
    void SetMovementForbidden(bool forbidden) { _movementForbidden = forbidden; }
    // Velocity handed to the controller this frame.
    platform::Vector3 MovementForce() const { return _movementForce; }
    platform::Vector3 MovementSpeed() const { return _movementSpeed; }
    platform::Vector3 NormalizedSpeed() const { return _normalizedSpeed; }

    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;
    void OnEnable() override;

    // On the frame the controller got grounded: Crouching when its collider is resized, else Idle; no slow
    // fall; the landing effect and sound.
    virtual void CheckJustGotGrounded();
    virtual platform::Vector3 HandleFriction(platform::Vector3 force);
    virtual void PlayTouchTheGroundSfx();
    // Runs the set-up again (Initialization) when the character's health revives it.
    virtual void OnRevive();

protected:
    // Idle to Walking when supported and moving, Walking to Idle when not moving, Walking or Idle to Falling
    // when not supported; the start, used and stop sounds go with them.
    void UpdateWalkingState(bool supported, bool moving);

    bool _movementForbidden = false;
    platform::Vector3 _movementSpeed{};
    platform::Vector3 _normalizedSpeed{};
    platform::Vector3 _movementForce{};
};

}  // namespace GameEngine
