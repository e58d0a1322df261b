/*
 * Checks rotations mostly by what they do to direction vectors. The first test fixes the turning
 * sense of AngleAxis against named axes, and later ones use AngleAxis to build the rotations that
 * Euler, LookRotation and Slerp must match, so a failure there can spread to the rest.
 * SameRotation is used where the quaternion's sign may differ, and exact equality for degenerate
 * input that has to give identity.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathAsserts.h"

using platform::Quaternion;
using platform::Vector3;
using tesmora::test::SameRotation;
using tesmora::test::VecNear;

TEST(Quaternion, PositiveAnglesFollowTheEngineFrame) {
    // Yaw right, pitch down, roll left: +90 about each axis, as the camera and the controller expect.
    struct Case {
        Vector3 axis, input, expected;
    };
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {Vector3::Right(), Vector3::Forward(), Vector3::Down()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(Quaternion::AngleAxis(90.0f, c.axis) * c.input, c.expected))
            << "axis " << c.axis << " input " << c.input;
    }
    // The axis need not be unit length.
    EXPECT_TRUE(VecNear(Quaternion::AngleAxis(90.0f, {0, 5, 0}) * Vector3::Forward(), Vector3::Right()));
    // A zero axis gives no direction to turn about, so the 90 degrees are dropped and exactly
    // identity comes back.
    EXPECT_EQ(Quaternion::AngleAxis(90.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const float angles[][3] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {30, 45, 60}, {-20, 170, -95}, {80, -30, 15}};
    for (const auto& a : angles) {
        // The rightmost factor acts first, so a[2] turns about Z, then a[0] about X, then a[1]
        // about Y.
        Quaternion expected = Quaternion::AngleAxis(a[1], Vector3::Up()) *
                              Quaternion::AngleAxis(a[0], Vector3::Right()) *
                              Quaternion::AngleAxis(a[2], Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a[0], a[1], a[2]), expected))
            << a[0] << ", " << a[1] << ", " << a[2];
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // x stays inside (-90, 90), where the decomposition is unique; results come back wrapped into [0, 360).
    const float angles[][3] = {{0, 0, 0},     {30, 45, 60},   {-30, -45, -60}, {10, 200, 300},
                               {89, 10, 20},  {-89, 350, 5},  {45, 180, 180},  {0, 359.5f, 0.5f}};
    for (const auto& a : angles) {
        Vector3 e = Quaternion::Euler(a[0], a[1], a[2]).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Inputs are shifted into the same range as the results: -30 becomes 330, and 359.5
            // becomes 719.5 and wraps back to 359.5.
            float expected = std::fmod(a[i] + 360.0f, 360.0f);
            // Compare on the circle so 359.9999 and 0 count as equal.
            float diff = std::fabs(std::remainder(e[i] - expected, 360.0f));
            // Near x = +-89 the float rotation carries ~0.01 degree of noise into y and z.
            EXPECT_LT(diff, 2e-2f) << "component " << i << " of " << a[0] << ", " << a[1] << ", " << a[2];
        }
    }
}

TEST(Quaternion, EulerAnglesAtStraightUpOrDownStillRebuildTheRotation) {
    // At x = +-90 yaw and roll share an axis, so only the rotation itself must survive.
    const float angles[][3] = {{90, 30, 0}, {90, 10, 40}, {-90, 0, 70}, {-90, 120, -30}};
    for (const auto& a : angles) {
        Quaternion q = Quaternion::Euler(a[0], a[1], a[2]);
        // The angles that come back may differ from those put in. At x = 90 only yaw minus roll
        // matters, so (90, 10, 40) is the same rotation as (90, -30, 0); at x = -90 it is yaw plus
        // roll, so (-90, 120, -30) equals (-90, 90, 0).
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 1e-4f)) << a[0] << ", " << a[1] << ", " << a[2];
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpClose) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()},  {Vector3::Right(), Vector3::Up()}, {{1, 2, 3}, Vector3::Up()},
        {Vector3::Back(), Vector3::Up()},     {{0, -1, 1}, Vector3::Up()},       {Vector3::Forward(), Vector3::Right()},
        {Vector3::Up(), Vector3::Up()},  // up parallel to forward: any valid roll, but no NaN
        {Vector3::Down(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(VecNear(q * Vector3::Forward(), c.forward.Normalized())) << c.forward << " up " << c.up;
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-5f);
        // The rotated up leans towards the requested one unless they are parallel to forward.
        if (Vector3::Cross(c.up, c.forward).SqrMagnitude() > 1e-6f) {
            // For forward (0, -1, 1) the rotated up is about (0, 0.707, 0.707): at right angles to
            // forward and still 0.707 along the requested up.
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::AngleAxis(90, Vector3::Up())));
}

TEST(Quaternion, FromToRotationMapsFromOntoTo) {
    // Opposite pairs such as Up and Down are the hard case: their cross product is zero and gives
    // no axis, and any axis at right angles to them will do.
    const Vector3 pairs[][2] = {{Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-3, 0.5f, 2}},
                                {Vector3::Up(), Vector3::Up()},          {Vector3::Up(), Vector3::Down()},
                                {Vector3::Right(), Vector3::Left()},     {{0, 0, 2}, {0, 0, -5}}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(VecNear(q * p[0].Normalized(), p[1].Normalized())) << p[0] << " -> " << p[1];
        // A rotation could also reach the target with an extra twist about it. Requiring its angle
        // to equal the angle between the vectors admits only the shortest turn.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(p[0], p[1]), 1e-2f);
    }
}

TEST(Quaternion, AngleIsPreciseForSmallAndLargeRotations) {
    const float degrees[] = {0.01f, 0.5f, 30.0f, 179.0f, 180.0f};
    Quaternion base = Quaternion::Euler(10, 20, 30);
    for (float d : degrees) {
        Quaternion turned = base * Quaternion::AngleAxis(d, {1, 1, 0});
        // At 0.01 degrees the cosine of the half angle is about 1 - 4e-9, which a float rounds to
        // 1, so an angle taken from the dot product alone would be 0 and miss by more than the
        // 2e-3 allowed.
        EXPECT_NEAR(Quaternion::Angle(base, turned), d, 2e-3f) << d;
    }
    // 270 one way is 90 the other: the angle between rotations never exceeds 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Up())), 90.0f, 1e-3f);
}

TEST(Quaternion, SlerpTakesTheShortArcAndClamps) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // The clamped call above treats t = 2 as 1 and stops at b; without the clamp the turn carries
    // on to twice 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::Up())));
    // -b is the same rotation as b; the blend must still turn 45 degrees, not the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
}

TEST(Quaternion, RotateTowardsNeverOvershoots) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::AngleAxis(100, Vector3::Right());
    const float steps[] = {10.0f, 99.9f, 100.0f, 500.0f};
    for (float step : steps) {
        Quaternion r = Quaternion::RotateTowards(from, to, step);
        // fmin gives the expected turn: 10 and 99.9 are taken in full, while 100 and 500 both stop
        // at the 100 degrees between the two rotations.
        EXPECT_NEAR(Quaternion::Angle(from, r), std::fmin(step, 100.0f), 1e-2f) << step;
        EXPECT_LE(Quaternion::Angle(from, r), 100.0f + 1e-3f);
    }
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25, -70, 140);
    Vector3 v{1, -2, 3};
    EXPECT_TRUE(VecNear(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    // A zero quaternion has no length to divide by, so identity is returned instead of NaN.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}
