#include "platform/physics/OrientedBox.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Random.h"
#include "tests/platform/math/MathAsserts.h"

using platform::Matrix4x4;
using platform::OrientedBox;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::VecNear;

TEST(OrientedBox, OverlapTableOfTurnedBoxes) {
    // Unit cube A at the origin against unit cube B turned about Y, its centre at distance `gap` along X. A turned
    // cube reaches 0.5 * (cos a + sin a) along X, so the pair touches at gap = 0.5 + 0.5 * (cos a + sin a).
    const float angles[] = {0.0f, 15.0f, 30.0f, 45.0f, 60.0f, 89.0f};
    for (float a : angles) {
        float rad = a * 3.14159265f / 180.0f;
        float touch = 0.5f + 0.5f * (std::cos(rad) + std::sin(rad));
        OrientedBox A = OrientedBox::FromCenterRotation({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity());
        OrientedBox in =
            OrientedBox::FromCenterRotation({touch - 1e-3f, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, a, 0));
        OrientedBox out =
            OrientedBox::FromCenterRotation({touch + 1e-3f, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, a, 0));
        EXPECT_TRUE(OrientedBox::Overlaps(A, in)) << a;
        EXPECT_TRUE(OrientedBox::Overlaps(in, A)) << a;
        EXPECT_FALSE(OrientedBox::Overlaps(A, out)) << a;
        EXPECT_FALSE(OrientedBox::Overlaps(out, A)) << a;
    }
}

TEST(OrientedBox, EdgeAgainstEdgeNeedsTheCrossAxes) {
    // Two long bars crossing like an X seen from above but at different heights, each turned about its own long
    // axis by 45 degrees so their ridges face each other: every face normal sees overlap, only the cross
    // product of the two long edges separates them.
    OrientedBox a = OrientedBox::FromCenterRotation({0, 0, 0}, {5, 0.5f, 0.5f}, Quaternion::Euler(45, 0, 0));
    OrientedBox b = OrientedBox::FromCenterRotation({0, 1.45f, 0}, {0.5f, 0.5f, 5}, Quaternion::Euler(0, 0, 45));
    // Each ridge rises sqrt(0.5) = 0.707 above its centre, so the ridges meet at a gap of 1.414.
    EXPECT_FALSE(OrientedBox::Overlaps(a, b));
    b.Center.y = 1.40f;
    EXPECT_TRUE(OrientedBox::Overlaps(a, b));
    // Their world AABBs overlap in both cases (each is 1.414 tall).
    EXPECT_TRUE(a.WorldBounds().Intersects(b.WorldBounds()));
}

TEST(OrientedBox, SkewedBoxFromARotatedNonUniformParent) {
    // Parent scaled (2, 1, 1) holding a child turned 45 degrees about Z: the child's cube becomes a rhombus prism
    // whose corners lie at (+-1.414, 0) and (0, +-0.707) in X/Y... its top vertex (0, 0.707) is inside, (0, 0.75)
    // is not, even though its AABB (1.414 x 0.707) holds the point (1.0, 0.6).
    Matrix4x4 m = Matrix4x4::Scale({2, 1, 1}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 45));
    OrientedBox b = OrientedBox::FromLocal(m, Vector3::Zero(), Vector3::One());
    EXPECT_TRUE(b.Contains({0, 0.70f, 0}));
    EXPECT_FALSE(b.Contains({0, 0.75f, 0}));
    EXPECT_TRUE(b.WorldBounds().Contains({1.0f, 0.6f, 0}));
    EXPECT_FALSE(b.Contains({1.0f, 0.6f, 0}));
    EXPECT_TRUE(b.Contains({1.40f, 0, 0}));
    OrientedBox probe = OrientedBox::FromCenterRotation({1.0f, 0.6f, 0}, {0.05f, 0.05f, 0.05f}, Quaternion::Identity());
    EXPECT_FALSE(OrientedBox::Overlaps(b, probe));
    probe.Center = {0.5f, 0.3f, 0};
    EXPECT_TRUE(OrientedBox::Overlaps(b, probe));
}

TEST(OrientedBox, ClosestPointAndContainment) {
    OrientedBox b = OrientedBox::FromCenterRotation({1, 2, 3}, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // Turned 90 about Y: local X (half 1) lies along world -Z... so the box spans x in [-2, 4], z in [2, 4].
    EXPECT_TRUE(b.Contains({4, 2, 3}));
    EXPECT_FALSE(b.Contains({4.01f, 2, 3}));
    EXPECT_TRUE(VecNear(b.ClosestPoint({10, 2, 3}), {4, 2, 3}, 1e-5f));
    EXPECT_TRUE(VecNear(b.ClosestPoint({1, 10, 10}), {1, 4, 4}, 1e-5f));
    EXPECT_TRUE(VecNear(b.ClosestPoint({0, 1, 3}), {0, 1, 3}, 1e-5f)) << "inside: the point itself";
    platform::Bounds wb = b.WorldBounds();
    EXPECT_TRUE(VecNear(wb.Min(), {-2, 0, 2}, 1e-5f));
    EXPECT_TRUE(VecNear(wb.Max(), {4, 4, 4}, 1e-5f));
}

TEST(OrientedBox, RandomPairsAgreeWithPointSampling) {
    // Whenever a sampled point lies in both boxes they must overlap; SAT must never report a gap there.
    platform::Random rng(7);
    int overlapping = 0;
    for (int i = 0; i < 300; ++i) {
        auto random = [&] {
            return OrientedBox::FromCenterRotation(
                {rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)},
                {rng.Range(0.1f, 1.0f), rng.Range(0.1f, 1.0f), rng.Range(0.1f, 1.0f)},
                Quaternion::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)));
        };
        OrientedBox a = random(), b = random();
        bool shared = false;
        for (int s = 0; s < 400 && !shared; ++s) {
            Vector3 p{rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)};
            shared = a.Contains(p) && b.Contains(p);
        }
        if (shared) {
            ++overlapping;
            EXPECT_TRUE(OrientedBox::Overlaps(a, b)) << "pair " << i;
        }
        // A box far away never overlaps.
        b.Center += Vector3{10, 0, 0};
        EXPECT_FALSE(OrientedBox::Overlaps(a, b));
    }
    EXPECT_GT(overlapping, 50);
}
