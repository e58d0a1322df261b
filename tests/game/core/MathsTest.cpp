#include "game/core/Maths.h"

#include <gtest/gtest.h>

using namespace GameEngine;
using platform::Vector2;

TEST(Maths, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(Maths::Remap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Maths::Remap(15, 0, 10, 0, 1), 1.5f);
    EXPECT_FLOAT_EQ(Maths::Remap(-5, 0, 10, 0, 1), -0.5f);
    // A reversed target range: 2 is a quarter of the way from 0 to 8, so a quarter of the way from 100 to 20.
    EXPECT_FLOAT_EQ(Maths::Remap(2, 0, 8, 100, 20), 80.0f);
}

TEST(Maths, AngleBetweenCoversTheFullTurn) {
    struct Case {
        Vector2 a, b;
        float expected;
    };
    // Clockwise turns read as their own angle; counter-clockwise ones as 360 minus it.
    const Case cases[] = {
        {{1, 0}, {1, 0}, 0},
        {{1, 0}, {0, -1}, 90},    // clockwise quarter: cross z = -1
        {{1, 0}, {0, 1}, 270},    // counter-clockwise quarter: cross z = +1
        {{1, 0}, {-1, 0}, 180},   // cross z = 0, so the unsigned angle stays
        {{0, 1}, {1, 1}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")");
        EXPECT_NEAR(Maths::AngleBetween(c.a, c.b), c.expected, 1e-3f);
    }
}
