/*
 * Tests the axis-aligned box: building it, growing it, point, box and ray queries, and moving it
 * by a matrix. Faces count as part of the box in all the queries. Most expected values are worked
 * out by hand on the unit cube kUnit, while Transform is compared with a slower calculation that
 * visits every corner.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/math/MathAsserts.h"

using platform::Bounds;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::VecNear;

namespace {
// The unit cube [0,1]^3.
const Bounds kUnit = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
}  // namespace

TEST(Bounds, MinMaxCentreAndSizeAgree) {
    // FromMinMax sorts each axis by itself: x is given as 3 and -1 and becomes -1 to 3, so its
    // centre is 1 and its size 4.
    Bounds b = Bounds::FromMinMax({3, -1, 2}, {-1, 1, 6});  // swapped x on purpose
    EXPECT_EQ(b.Min(), Vector3(-1, -1, 2));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 6));
    EXPECT_EQ(b.center, Vector3(1, 0, 4));
    EXPECT_EQ(b.Size(), Vector3(4, 2, 4));
    EXPECT_EQ(Bounds::FromCenterSize({1, 0, 4}, {4, 2, 4}), b);
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
    // A box of zero size still contains its centre, so the origin stays inside as the box grows.
    // That is why Max().y is 0 although both added points have y of 0 or less.
    Bounds b{{0, 0, 0}, {0, 0, 0}};
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Vector3(-1, 0, 3));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 0, 3));
    b.Encapsulate(Bounds::FromMinMax({0, 0, 0}, {5, 5, 1}));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, 0));
    EXPECT_EQ(b.Max(), Vector3(5, 5, 3));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    EXPECT_TRUE(kUnit.Contains({1, 1, 1}));
    EXPECT_TRUE(kUnit.Contains({0.5f, 0, 0.5f}));
    EXPECT_FALSE(kUnit.Contains({0.5f, 1.001f, 0.5f}));
    struct Case {
        Bounds other;
        bool expected;
    };
    const Case cases[] = {
        {Bounds::FromMinMax({1, 0, 0}, {2, 1, 1}), true},  // shared face
        {Bounds::FromMinMax({1, 1, 1}, {2, 2, 2}), true},  // shared corner
        {Bounds::FromMinMax({0.2f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.4f}), true},
        {Bounds::FromMinMax({1.01f, 0, 0}, {2, 1, 1}), false},
        {Bounds::FromMinMax({0, 0, -2}, {1, 1, -0.01f}), false},
    };
    // Both directions are tried because the answer must not depend on which box is asked.
    for (const Case& c : cases) {
        EXPECT_EQ(kUnit.Intersects(c.other), c.expected) << c.other.center;
        EXPECT_EQ(c.other.Intersects(kUnit), c.expected) << c.other.center;
    }
    // Each axis is clamped by itself: 3 becomes 1, 0.5 stays, and -2 becomes 0.
    EXPECT_TRUE(VecNear(kUnit.ClosestPoint({3, 0.5f, -2}), {1, 0.5f, 0}));
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
    };
    // Distances are in world units along the ray. From (-1, -1) to the edge at (0, 0) is the
    // square root of 2, although the direction (1, 1, 0) has to be added only once to get there.
    // maxDistance is inclusive: 2 reaches the face and 1.5 does not.
    const Case cases[] = {
        {{-2, 0.5f, 0.5f}, {1, 0, 0}, 10, true, 2},
        {{-2, 0.5f, 0.5f}, {5, 0, 0}, 10, true, 2},  // direction length does not scale the distance
        {{0.5f, 0.5f, 0.5f}, {0, 1, 0}, 10, true, 0},  // starts inside
        {{-2, 0.5f, 0.5f}, {-1, 0, 0}, 10, false, 0},  // pointing away
        {{-2, 0.5f, 0.5f}, {1, 0, 0}, 1.5f, false, 0},  // too short
        {{-2, 0.5f, 0.5f}, {1, 0, 0}, 2, true, 2},      // reaches the face exactly
        {{-2, 2, 0.5f}, {1, 0, 0}, 10, false, 0},       // parallel, above the box
        {{-2, 1, 0.5f}, {1, 0, 0}, 10, true, 2},        // parallel, grazing the top face
        {{-1, -1, 0.5f}, {1, 1, 0}, 10, true, std::sqrt(2.0f)},  // through the edge at (0,0)
        {{0.5f, 0.5f, 5}, {0, 0, 0}, 10, false, 0},    // no direction
    };
    for (const Case& c : cases) {
        // -1 is a value none of the hits gives, so finding it again after a miss shows that the
        // output was not written.
        float d = -1.0f;
        EXPECT_EQ(kUnit.IntersectRay(c.origin, c.direction, c.maxDistance, d), c.hit)
            << c.origin << " dir " << c.direction;
        if (c.hit) EXPECT_NEAR(d, c.distance, 1e-5f) << c.origin << " dir " << c.direction;
        else EXPECT_EQ(d, -1.0f) << "distance must stay untouched on a miss";
    }
}

TEST(Bounds, TransformMatchesTheBoxAroundTheEightCorners) {
    Bounds local = Bounds::FromMinMax({-1, -0.5f, 0}, {2, 0.5f, 1});
    // The last matrix has a negative y scale, which swaps the low and high side on that axis. A
    // transform that simply mapped Min and Max would get this wrong, and the rotations too.
    const Matrix4x4 transforms[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({5, 0, -3}, Quaternion::Identity(), {2, 1, 1}),
        Matrix4x4::TRS({0, 1, 0}, Quaternion::AngleAxis(45, Vector3::Up()), {1, 1, 1}),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, -60, 20), {1, -2, 0.5f}),
    };
    for (const Matrix4x4& m : transforms) {
        // Brute force: transform every corner and box them.
        Vector3 lo = local.Min(), hi = local.Max();
        // The expected box starts as a single transformed corner. Starting from a box at the
        // origin would wrongly include the origin in the result.
        Bounds expected = Bounds::FromMinMax(m.MultiplyPoint3x4(lo), m.MultiplyPoint3x4(lo));
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the high or low side of x, y and z, so 0 to 7 covers
            // each corner once: i = 5 gives (hi.x, lo.y, hi.z).
            Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            expected.Encapsulate(m.MultiplyPoint3x4(corner));
        }
        Bounds world = Bounds::Transform(m, local);
        EXPECT_TRUE(VecNear(world.Min(), expected.Min(), 1e-5f));
        EXPECT_TRUE(VecNear(world.Max(), expected.Max(), 1e-5f));
    }
}
