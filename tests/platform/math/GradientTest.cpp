#include "platform/math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Color;
using platform::Gradient;

TEST(Gradient, DefaultIsOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.0f), Color::White());
    EXPECT_EQ(g.Evaluate(0.7f), Color::White());
}

TEST(Gradient, BlendsColourAndAlphaFromTheirOwnKeys) {
    // Colour keys at 0 and 1, alpha keys at 0.5 and 1: each list is interpolated on its own.
    Gradient g({{Color::Red(), 1.0f}, {Color::Blue(), 0.0f}}, {{1.0f, 0.5f}, {0.0f, 1.0f}});
    Color mid = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.25f);
    EXPECT_FLOAT_EQ(mid.b, 0.75f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);  // before the first alpha key: that key's alpha
    Color late = g.Evaluate(0.75f);
    EXPECT_FLOAT_EQ(late.r, 0.75f);
    EXPECT_FLOAT_EQ(late.a, 0.5f);
    // Clamped outside [first, last].
    EXPECT_EQ(g.Evaluate(-1.0f), Color(0, 0, 1, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(1, 0, 0, 0));
    EXPECT_TRUE(std::isnan(g.Evaluate(std::numeric_limits<float>::quiet_NaN()).r));
}

TEST(Gradient, FactoriesKeepAlpha) {
    EXPECT_EQ(Gradient::Constant(Color(0.2f, 0.4f, 0.6f, 0.5f)).Evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 0.5f));
    Color c = Gradient::Blend(Color::Clear(), Color::White()).Evaluate(0.5f);
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
}
