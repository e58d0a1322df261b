/*
 * Checks that a Rect, given as a position and a size, derives its corners correctly and treats its
 * border as part of itself. Contains and Overlaps both count exact contact as a hit.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include "tests/platform/math/MathAsserts.h"

using platform::Rect;
using platform::Vector2;

TEST(Rect, CornersAndCentreFollowFromPositionAndSize) {
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.Min(), Vector2(1, 2));
    EXPECT_EQ(r.Max(), Vector2(5, 8));
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    // The smaller coordinate of each axis becomes the position: 5 and 1 give x = 1 and width 4, 8
    // and 2 give y = 2 and height 6.
    EXPECT_EQ(Rect::MinMaxRect(5, 8, 1, 2), r);  // corners given in the wrong order
}

TEST(Rect, ContainsIncludesTheEdges) {
    Rect r{0, 0, 2, 1};
    const Vector2 inside[] = {{0, 0}, {2, 1}, {1, 0.5f}, {2, 0}};
    const Vector2 outside[] = {{-0.001f, 0.5f}, {2.001f, 0.5f}, {1, 1.001f}, {1, -0.001f}};
    for (Vector2 p : inside) EXPECT_TRUE(r.Contains(p)) << p;
    for (Vector2 p : outside) EXPECT_FALSE(r.Contains(p)) << p;
}

TEST(Rect, OverlapsCountsTouchingEdges) {
    Rect a{0, 0, 1, 1};
    struct Case {
        Rect b;
        bool expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 1, 1}, true},   // partial
        {{1, 0, 1, 1}, true},         // shares the right edge
        {{0, 1, 1, 1}, true},         // shares the top edge
        {{1, 1, 1, 1}, true},         // shares one corner
        {{0.25f, 0.25f, 0.5f, 0.5f}, true},  // inside
        {{-1, -1, 3, 3}, true},       // around
        {{1.01f, 0, 1, 1}, false},
        {{0, -2, 1, 1.99f}, false},
    };
    // The last case spans y from -2 to -0.01, so a gap of 0.01 is enough to separate the two.
    // Overlap must not depend on which rect is asked.
    for (const Case& c : cases) {
        EXPECT_EQ(a.Overlaps(c.b), c.expected) << c.b.x << ", " << c.b.y;
        EXPECT_EQ(c.b.Overlaps(a), c.expected) << "symmetry " << c.b.x << ", " << c.b.y;
    }
}
