/*
 * Checks the per-frame bookkeeping of the controller state without running a controller. One test
 * dirties the state by hand, calls Reset and compares the per-frame members with their cleared
 * values and the carried ones with what was written. The other raises one side flag at a time and
 * reads the two queries derived from those flags.
 */
#include "game/character/controller/CharacterControllerState.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CharacterControllerState;

TEST(CharacterControllerState, ResetClearsTheFrameAndKeepsTheHistory) {
    tesmora::test::TestWorld world;
    platform::GameObject& wall = world.Create("Wall");
    CharacterControllerState s;
    s.IsCollidingLeft = s.IsCollidingRight = s.IsCollidingAbove = s.IsCollidingBelow = true;
    s.IsCollidingFront = s.IsCollidingBack = true;
    s.DistanceToLeftCollider = s.DistanceToRightCollider = s.DistanceToFrontCollider = 0.3f;
    s.DistanceToBackCollider = s.DistanceToAboveCollider = s.DistanceToBelowCollider = 0.3f;
    s.SlopeAngleXOK = s.SlopeAngleZOK = s.JustGotGrounded = s.IsJumping = true;
    // Set to the opposite of what Reset must leave, as every value here is; otherwise the check
    // after it would pass even if Reset did nothing.
    s.IsFalling = false;
    s.LateralSlopeAngle = 40.0f;
    s.CollidedObjectXAxis = &wall;
    s.CollidedObjectZAxis = &wall;
    // Members that carry from one frame to the next.
    s.BelowSlopeAngle = -12.0f;
    s.OnAMovingPlatform = true;
    s.WasGroundedLastFrame = true;
    s.WasTouchingTheCeilingLastFrame = true;
    s.ColliderResized = true;

    s.Reset();

    EXPECT_FALSE(s.HasCollisions());
    EXPECT_FALSE(s.IsGrounded());
    // -1 cannot be mistaken for a real distance, whereas 0 would read as touching.
    for (float d : {s.DistanceToLeftCollider, s.DistanceToRightCollider, s.DistanceToFrontCollider,
                    s.DistanceToBackCollider, s.DistanceToAboveCollider, s.DistanceToBelowCollider})
        EXPECT_EQ(d, -1.0f);
    EXPECT_FALSE(s.SlopeAngleXOK || s.SlopeAngleZOK || s.JustGotGrounded || s.IsJumping);
    // A reset frame is falling until the below pass finds ground.
    EXPECT_TRUE(s.IsFalling);
    EXPECT_EQ(s.LateralSlopeAngle, 0.0f);
    EXPECT_FALSE(s.CollidedObjectXAxis);
    EXPECT_FALSE(s.CollidedObjectZAxis);

    EXPECT_EQ(s.BelowSlopeAngle, -12.0f);
    EXPECT_TRUE(s.OnAMovingPlatform && s.WasGroundedLastFrame && s.WasTouchingTheCeilingLastFrame &&
                s.ColliderResized);
}

TEST(CharacterControllerState, AnySideCountsAsACollision) {
    // Pointers to members let one loop body set each flag by name; a new side flag must be added
    // here to be covered.
    bool CharacterControllerState::*sides[] = {
        &CharacterControllerState::IsCollidingLeft,  &CharacterControllerState::IsCollidingRight,
        &CharacterControllerState::IsCollidingAbove, &CharacterControllerState::IsCollidingBelow,
        &CharacterControllerState::IsCollidingFront, &CharacterControllerState::IsCollidingBack};
    for (auto side : sides) {
        // A fresh state per pass, so a flag from an earlier side cannot make HasCollisions true.
        CharacterControllerState s;
        EXPECT_FALSE(s.HasCollisions());
        s.*side = true;
        EXPECT_TRUE(s.HasCollisions());
        // Only the below flag grounds the character: left gives false, below gives true.
        EXPECT_EQ(s.IsGrounded(), side == &CharacterControllerState::IsCollidingBelow);
    }
}

}  // namespace
