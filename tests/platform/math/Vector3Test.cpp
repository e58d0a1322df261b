#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Quaternion.h"
#include "tests/platform/math/MathAsserts.h"

using platform::Quaternion;
using platform::Vector3;
using tesmora::test::VecNear;

TEST(Vector3, FrameIsLeftHandedWithZForward) {
    // The standard cross product on a +X right, +Y up, +Z forward frame: right x up = forward.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3, SignedAngleAgreesWithAngleAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward(), 90.0f},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.0f},
        {Vector3::Forward(), {1, 0, 1}, Vector3::Up(), 45.0f},
        {Vector3::Forward(), Vector3::Forward(), Vector3::Up(), 0.0f},
    };
    for (const Case& c : cases) {
        float angle = Vector3::SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(angle, c.expected, 1e-3f) << c.from << " -> " << c.to;
        // Whatever the sign convention, turning by the result must bring from onto to.
        EXPECT_TRUE(VecNear(Quaternion::AngleAxis(angle, c.axis) * c.from, c.to.Normalized(), 1e-5f));
    }
}

TEST(Vector3, AngleIsZeroForDegenerateVectorsAndNeverNaN) {
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // Parallel long vectors: the cosine rounds above 1 without the clamp.
    Vector3 v{1e3f, 1e3f, 1e3f};
    EXPECT_FALSE(std::isnan(Vector3::Angle(v, v * 3.0f)));
    EXPECT_NEAR(Vector3::Angle(v, -v), 180.0f, 1e-3f);
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    struct Case {
        Vector3 from, to;
        float step;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},    // exactly the distance
        {{0, 0, 0}, {3, 4, 0}, 100.0f, {3, 4, 0}},  // far more than the distance
        {{1, 1, 1}, {1, 1, 1}, 1.0f, {1, 1, 1}},    // already there: no division by zero
        {{0, 0, 0}, {0, 0, -2}, 0.5f, {0, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        Vector3 r = Vector3::MoveTowards(c.from, c.to, c.step);
        EXPECT_TRUE(VecNear(r, c.expected)) << c.from << " -> " << c.to << " by " << c.step;
        EXPECT_LE(Vector3::Distance(c.from, r), Vector3::Distance(c.from, c.to) + 1e-6f);
    }
}

TEST(Vector3, LerpClampsButLerpUnclampedExtrapolates) {
    Vector3 a{0, 0, 0}, b{2, 4, 6};
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4, 8, 12));
    EXPECT_TRUE(std::isnan(Vector3::Lerp(a, b, std::numeric_limits<float>::quiet_NaN()).x));
}

TEST(Vector3, ClampMagnitudeKeepsDirection) {
    EXPECT_TRUE(VecNear(Vector3::ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0, 0}, 1.0f), Vector3(0.3f, 0, 0));
}

TEST(Vector3, ApproximatelyIsRelativeWithAFloorNearZero) {
    // 1e-7 apart near zero: a purely relative test would call these different.
    EXPECT_TRUE(Vector3::Approximately({1e-7f, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Vector3::Approximately({1e-5f, 0, 0}, {0, 0, 0}));
    // At 1000 units the tolerance is 1e-3.
    EXPECT_TRUE(Vector3::Approximately({1000, 0, 0}, {1000.0005f, 0, 0}));
    EXPECT_FALSE(Vector3::Approximately({1000, 0, 0}, {1000.01f, 0, 0}));
}
