#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::AnimationCurve;
using platform::Keyframe;

TEST(AnimationCurve, EmptyIsZeroAndSingleKeyIsConstant) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(5.0f), 0.0f);
    AnimationCurve one{{2.0f, 7.0f, 3.0f, -4.0f}};  // tangents are irrelevant with one key
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    AnimationCurve c{{1, 3, 5, 5}, {2, -1, 5, 5}};
    EXPECT_EQ(c.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(c.Evaluate(2.0f), -1.0f);
    EXPECT_EQ(c.Evaluate(50.0f), -1.0f);
    EXPECT_TRUE(std::isnan(c.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurve, EaseInOutIsTheSmoothCubic) {
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f, 1.0f}) {
        EXPECT_NEAR(c.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    }
}

TEST(AnimationCurve, TangentsEqualToTheSlopeGiveAStraightLine) {
    // The mover's default speed profile: keys (0,1) and (1,0) with tangents -1 must be exactly 1 - t.
    AnimationCurve falling{{0, 1, -1, -1}, {1, 0, -1, -1}};
    for (float t : {0.0f, 0.2f, 0.5f, 0.75f, 1.0f}) EXPECT_NEAR(falling.Evaluate(t), 1 - t, 1e-6f) << t;

    // Over a 4 second span the tangents are per second: if they were not scaled by the interval the middle
    // would bow away from the line.
    AnimationCurve line = AnimationCurve::Linear(2, 10, 6, 2);
    for (float t : {2.0f, 3.0f, 4.0f, 5.5f, 6.0f}) EXPECT_NEAR(line.Evaluate(t), 10 - 2 * (t - 2), 1e-5f) << t;
}

TEST(AnimationCurve, UsesOutTangentOfLeftKeyAndInTangentOfRightKey) {
    // Only the tangents facing the segment matter; the others are set wildly to show they are ignored.
    AnimationCurve c{{0, 0, 99, 0}, {1, 1, 0, -99}};
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.2f, 0.5f, 0.8f}) EXPECT_NEAR(c.Evaluate(t), smooth.Evaluate(t), 1e-6f) << t;
}

TEST(AnimationCurve, SeveralKeysInAnyOrder) {
    // Three linear pieces given out of order: 0 -> 2 over [0,1], flat 2 over [1,3], 2 -> 0 over [3,4].
    AnimationCurve c{{3, 2, 0, -2}, {0, 0, 2, 2}, {4, 0, -2, -2}, {1, 2, 2, 0}};
    ASSERT_EQ(c.KeyCount(), 4);
    EXPECT_EQ(c.Keys().front().time, 0.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(2.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(3.5f), 1.0f, 1e-6f);
    EXPECT_EQ(c.AddKey(2.0f, 5.0f), 2);
    EXPECT_EQ(c.Evaluate(2.0f), 5.0f);
    c.RemoveKey(2);
    c.RemoveKey(42);  // ignored
    EXPECT_NEAR(c.Evaluate(2.0f), 2.0f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
}
