#pragma once
// What the controller found in the current frame: which sides touched something, how far the lateral walls
// are, the slope angles and whether the character just landed. One record per controller, reset every frame
// before the ray passes; a few members carry one frame of history and survive the reset.

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class CharacterControllerState {
public:
    virtual ~CharacterControllerState() = default;

    // A ray pass of this frame met a blocking surface on that side (+X right, -X left, +Y above, -Y below,
    // +Z front, -Z back).
    bool IsCollidingRight = false;
    bool IsCollidingLeft = false;
    bool IsCollidingAbove = false;
    bool IsCollidingBelow = false;
    bool IsCollidingFront = false;
    bool IsCollidingBack = false;

    // Distance of the nearest blocking hit on that side, -1 when none. Only the four lateral ones are ever
    // written: the vertical passes settle the displacement directly.
    float DistanceToLeftCollider = -1.0f;
    float DistanceToRightCollider = -1.0f;
    float DistanceToAboveCollider = -1.0f;
    float DistanceToBelowCollider = -1.0f;
    float DistanceToFrontCollider = -1.0f;
    float DistanceToBackCollider = -1.0f;

    /// Degrees between the last lateral hit's normal and the character's up, in the movement direction.
    float LateralSlopeAngle = 0.0f;
    /// Degrees, signed: angle of the ground under the character (negative when cross(up, normal).z < 0).
    float BelowSlopeAngle = 0.0f;
    bool SlopeAngleXOK = false;
    bool SlopeAngleZOK = false;
    /// Standing on a path-moving platform; survives the per-frame reset.
    bool OnAMovingPlatform = false;
    /// The displacement of this frame points down.
    bool IsFalling = true;
    /// Read by the slope-sticking step; cleared by every reset.
    bool IsJumping = false;
    bool WasGroundedLastFrame = false;
    bool WasTouchingTheCeilingLastFrame = false;
    /// True in the frame the character lands.
    bool JustGotGrounded = false;
    /// The box collider is not at its original size; the ray buffer is rebuilt at the next count check.
    bool ColliderResized = false;

    // Object of the nearest blocking lateral hit on that axis this frame.
    platform::Ref<platform::GameObject> CollidedObjectXAxis;
    platform::Ref<platform::GameObject> CollidedObjectZAxis;

    bool IsGrounded() const { return IsCollidingBelow; }
    bool HasCollisions() const {
        return IsCollidingRight || IsCollidingLeft || IsCollidingAbove || IsCollidingBelow || IsCollidingFront ||
               IsCollidingBack;
    }

    // Clears everything that describes one frame; leaves BelowSlopeAngle, OnAMovingPlatform, the two
    // last-frame flags and ColliderResized as they are.
    virtual void Reset() {
        IsCollidingLeft = IsCollidingRight = IsCollidingAbove = IsCollidingBelow = false;
        IsCollidingFront = IsCollidingBack = false;
        DistanceToLeftCollider = DistanceToRightCollider = DistanceToAboveCollider = -1.0f;
        DistanceToBelowCollider = DistanceToFrontCollider = DistanceToBackCollider = -1.0f;
        SlopeAngleXOK = SlopeAngleZOK = false;
        JustGotGrounded = false;
        IsJumping = false;
        IsFalling = true;
        LateralSlopeAngle = 0.0f;
        CollidedObjectXAxis.Reset();
        CollidedObjectZAxis.Reset();
    }
};

}  // namespace GameEngine
