/*
 * Checks the 2D vector's angle, limiting and conversion functions, mainly where the input is zero,
 * opposite or past a limit.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathAsserts.h"

using platform::Vector2;
using platform::Vector3;
using tesmora::test::VecNear;

TEST(Vector2, AngleIsUnsignedDegrees) {
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    // A signed angle would have the opposite sign to the line above.
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Down()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, -1}), 180.0f, 1e-3f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
}

TEST(Vector2, MoveTowardsAndClampMagnitudeStopAtTheLimit) {
    EXPECT_TRUE(VecNear(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), {0, 4}));
    // The target is 5 away and the step is 6, so the result is exactly the target.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 6.0f), Vector2(3, 4));
    EXPECT_TRUE(VecNear(Vector2::ClampMagnitude({0, -10}, 2.0f), {0, -2}));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 2}, 5.0f), Vector2(2, 2));
}

TEST(Vector2, ConvertsToAndFromVector3DroppingDepth) {
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(static_cast<Vector3>(Vector2(1, 2)), Vector3(1, 2, 0));
}
