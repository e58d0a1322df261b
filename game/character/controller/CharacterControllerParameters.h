#pragma once
// The tunable physics of one character: gravity, speed limits, slope limit and push settings. Every controller
// owns a default record; physics volumes hold override records that replace it while a character is inside.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

struct CharacterControllerParameters {
    /// Vertical acceleration in units/s²; negative pulls down. A positive value makes the below pass skip the
    /// ground test unless the character is moving down.
    float Gravity = -30.0f;
    /// Gravity is multiplied by this while Speed.y < 0; above 1 makes falls snappier.
    float FallMultiplier = 1.0f;
    /// Gravity is divided by this while Speed.y > 0; 0 would divide by zero, keep it positive.
    float AscentMultiplier = 1.0f;
    /// Per-axis speed clamp in units/s, applied symmetrically (±) except while riding a moving platform.
    platform::Vector3 MaxVelocity{100.0f, 100.0f, 100.0f};
    /// Horizontal acceleration towards the input speed on the ground, in 1/s (read by the movement ability).
    float SpeedAccelerationOnGround = 20.0f;
    /// Horizontal acceleration towards the input speed in the air, in 1/s (read by the movement ability).
    float SpeedAccelerationInAir = 5.0f;
    /// Multiplier of the movement ability's walking speed; 0 stops walking.
    float SpeedFactor = 1.0f;
    /// Degrees; a lateral hit whose surface is steeper than this blocks. 90 or more: nothing but walls block.
    float MaximumSlopeAngle = 30.0f;
    /// Degrees of ground slope (signed by the vertical speed) → factor on the horizontal speed while grounded.
    platform::AnimationCurve SlopeAngleSpeedFactor{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 1.0f}};
    /// Pushes pushable objects that were touched; the push ability overwrites it.
    bool PhysicsInteraction = true;
    /// Strength of that push, in units/s of the pushed object; the push ability raises it only while pushing.
    float PhysicsPushForce = 0.0f;
    /// Every probe ray is also drawn as a debug line.
    bool DrawRaycastsGizmos = true;
    /// Enables the collider-centre warning at start-up.
    bool DisplayWarnings = true;
};

}  // namespace GameEngine
