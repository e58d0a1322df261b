/*
 * Checks the scalar math helpers: tolerant comparison, stepping, angles, interpolation, wrapping
 * and rounding. Tables hold the arguments beside the expected result and name them on failure. Two
 * rules run through the tests: interpolation factors are clamped unless the name says otherwise,
 * and NaN comes out instead of being hidden by a clamp or a comparison.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using platform::Mathf;

namespace {
// NaN is unequal even to itself, so results that should be NaN are checked with std::isnan and not
// with an equality check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

// The tolerance grows with the larger magnitude, about one millionth of it, but never falls below
// 8 * FLT_EPSILON, roughly 9.5e-7. That is why 5e-7 still counts as zero and 2e-6 does not. Equal
// infinities need care, because their difference is NaN and would fail a plain difference test.
TEST(Mathf, ApproximatelyUsesRelativeToleranceWithAFloorNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, 1e-7f, true},           // under the 8 * FLT_EPSILON floor
        {0.0f, -5e-7f, true},
        {0.0f, 2e-6f, false},          // over the floor
        {1.0f, 1.0f + FLT_EPSILON, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},     // tolerance at 1e6 is 1
        {1e6f, 1e6f + 2.0f, false},
        {-1e6f, 1e6f, false},
        {0.1f + 0.2f, 0.3f, true},
        {kInf, kInf, true},
        {kInf, -kInf, false},
        {kNaN, kNaN, false},
        {kNaN, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer, so the tolerance may not be based on
        // just one of them.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "symmetry: " << c.b << " vs " << c.a;
    }
}

// When the step is larger than the remaining distance the result is the target: 0 towards 10 by 25
// gives 10. The step size is positive in both directions, so 10 towards 0 by 4 gives 6.
TEST(Mathf, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3},   {0, 10, 10, 10}, {0, 10, 25, 10}, {10, 0, 4, 6},
        {-5, -6, 0.25f, -5.25f}, {2, 2, 1, 2}, {0, 0.1f, 0.3f, 0.1f},
    };
    for (const Case& c : cases) {
        float r = Mathf::MoveTowards(c.current, c.target, c.maxDelta);
        EXPECT_FLOAT_EQ(r, c.expected) << c.current << " -> " << c.target << " by " << c.maxDelta;
        // Holds for every row whatever its expected value: the distance moved is at most the
        // distance there was to go.
        EXPECT_LE(std::fabs(r - c.current), std::fabs(c.target - c.current));
    }
}

// Whole turns are removed first, so 720 to 1 is a difference of 1, and 0 to 270 is shorter as -90.
// An exact half turn could go either way and is reported as +180.
TEST(Mathf, AnglesGoTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 1, 1}, {-90, 90, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result continues from the start angle and is not wrapped: 350 plus half of the 20 degree
    // difference is 360, not 0. Callers that need an angle below 360 must wrap it themselves.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 3.0f), 370.0f, 1e-4f);  // t clamps to 1

    // Steps of 30 degrees from 350 towards 50: 20, then lands on 50 exactly, never beyond.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 50, 30), 380.0f, 1e-4f);
    // From 380 the short way to 50 is +30, which the step just covers. The target is then returned
    // as given, 50 and not the equivalent 410, so exact comparison with the target works as an
    // arrival test.
    EXPECT_EQ(Mathf::MoveTowardsAngle(380, 50, 30), 50.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
}

TEST(Mathf, LerpFamilyClampsItsFactor) {
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // The ends may be in descending order: (3.5 - 4) / (2 - 4) is 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    // Equal ends would mean dividing zero by zero, so the function must answer 0 here instead of
    // NaN.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);  // int overload
    EXPECT_EQ(Mathf::Clamp(2.5f, 0, 3), 2.5f);  // mixed arguments take the float overload
    EXPECT_EQ(Mathf::Max(-1, 4), 4);
}

TEST(Mathf, SmoothStepIsFlatAtBothEndsAndSymmetric) {
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 0), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 1), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, -3), 0.0f);
    // The third argument is the factor, not a value between the ends: 4 clamps to 1 and gives 20.
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 4), 20.0f);
    // x²(3 - 2x) at 0.25 is 0.15625; a fade relies on S(1 - x) = 1 - S(x) to reverse seamlessly.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
    for (float x : {0.1f, 0.3f, 0.45f, 0.8f}) {
        EXPECT_NEAR(Mathf::SmoothStep(0, 1, 1 - x), 1 - Mathf::SmoothStep(0, 1, x), 1e-6f) << x;
    }
    // Descending ends work too: the curve value 0.15625 is taken off 1, which gives 0.84375.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(1, 0, 0.25f), 1 - 0.15625f);
}

// Comparisons with NaN are false, so a min, max or clamp built on a plain comparison returns a
// different argument depending on the order. Min and Max are therefore tried with NaN on either
// side, and Clamp with NaN as the value and as a limit.
TEST(Mathf, NaNPropagates) {
    EXPECT_TRUE(std::isnan(Mathf::Lerp(kNaN, 1, 0.5f)));
    EXPECT_TRUE(std::isnan(Mathf::Lerp(0, 1, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp(kNaN, 0, 1)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp(0.5f, kNaN, 1)));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Min(kNaN, 1)));
    EXPECT_TRUE(std::isnan(Mathf::Min(1, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Max(kNaN, 1)));
    EXPECT_TRUE(std::isnan(Mathf::Max(1, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Sign(kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::SmoothStep(0, 1, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::MoveTowards(kNaN, 1, 0.1f)));
    EXPECT_TRUE(std::isnan(Mathf::InverseLerp(0, 1, kNaN)));
    EXPECT_TRUE(std::isnan(Mathf::Repeat(kNaN, 3)));
}

// There is no zero result, so multiplying by the sign never wipes out a value. Nor is there a
// tolerance: even -1e-30 is negative.
TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// For -7 and 3, Fmod gives -1 and Repeat gives 2, which is -7 + 9. An exact multiple such as -3
// must wrap to 0 and not to 3. The tiny value checked after the table matters because -1e-9 + 360
// rounds to exactly 360 in float, which would break code that uses the result as an index or a
// phase.
TEST(Mathf, FmodKeepsTheDividendSignWhileRepeatWraps) {
    struct Case {
        float t, length, fmod, repeat;
    };
    const Case cases[] = {
        {7, 3, 1, 1}, {-7, 3, -1, 2}, {7, -3, 1, 0 /* Repeat needs length > 0 */}, {-3, 3, -0.0f, 0},
        {5.5f, 2, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Fmod(c.t, c.length), c.fmod) << c.t << " % " << c.length;
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " wrapped by " << c.length;
    }
    // A tiny negative value must not wrap to exactly the length: the result is promised to be < length.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360), 360.0f);
    // Truncation goes towards zero, so -2.7 becomes -2 where rounding down would give -3.
    EXPECT_EQ(Mathf::Trunc(-2.7f), -2.0f);
    EXPECT_EQ(Mathf::Trunc(2.7f), 2.0f);
}

// With length 2 the pattern repeats every 4: t = 3 is on the way back at 1, and 6.5 is the same as
// 2.5, which gives 1.5. Negative input mirrors, so -1 gives 1.
TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, expected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}, {6.5f, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, 2), c.expected) << c.t;
}

// 2.5 goes down to 2 and 3.5 up to 4, unlike std::round, which sends halves away from zero. Code
// that centres things on half units will see this alternation.
TEST(Mathf, RoundSendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, ConstantsAreConsistent) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    // Epsilon is the gap between 1 and the next float. It is not the smallest positive float,
    // which would vanish when added to 1.
    EXPECT_EQ(1.0f + Mathf::Epsilon, std::nextafter(1.0f, 2.0f));
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0);
}
