/*
 * Checks colours with four float channels: defaults, conversion to and from bytes, blending,
 * arithmetic and parsing from text. Channels are free to leave the range 0 to 1 during arithmetic
 * and are limited only when they are turned into bytes. Failed parsing must leave the caller's
 * colour alone.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

using platform::Color;

TEST(Color, DefaultIsTransparentBlackAndNamedColoursAreOpaque) {
    EXPECT_EQ(Color(), Color::Clear());
    EXPECT_EQ(Color::White(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Red().a, 1.0f);
    EXPECT_EQ(Color(0.2f, 0.3f, 0.4f).a, 1.0f);  // alpha defaults to opaque when channels are given
}

// 51 / 255 is 0.2 and 255 gives exactly 1. Dividing by 256 instead would fail both, and white
// would no longer be full white.
TEST(Color, FromBytesDividesBy255AndToBytesRoundTrips) {
    Color c = Color::FromBytes(255, 0, 51, 128);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    // The division can land slightly below the true value, so a conversion back that truncated
    // could lose a step. Both ends and the middle of the range are tried.
    for (int v : {0, 1, 127, 128, 254, 255}) {
        std::uint8_t r, g, b, a;
        Color::FromBytes(static_cast<std::uint8_t>(v), 0, 0, 255).ToBytes(r, g, b, a);
        EXPECT_EQ(r, v);
    }
    // Covers input that a plain cast could not handle: too large, negative and NaN, which must
    // become 0. The alpha of 0.5 scales to 127.5 and has to round up to 128.
    std::uint8_t r, g, b, a;
    Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f).ToBytes(r, g, b, a);
    EXPECT_EQ(r, 255);  // out-of-range channels clamp
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(a, 128);
}

// Factors of -2 and 5 stop at the end colours, while the unclamped version carries on past them: a
// factor of 2 doubles the target, since the start is all zeros. A NaN factor is not clamped away
// but shows up in the result.
TEST(Color, LerpClampsItsFactor) {
    Color from{0, 0, 0, 0}, to{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(Color::Lerp(from, to, -2), from);
    EXPECT_EQ(Color::Lerp(from, to, 5), to);
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2), Color(2, 1, 0.5f, 2));
    EXPECT_TRUE(std::isnan(Color::Lerp(from, to, std::numeric_limits<float>::quiet_NaN()).r));
}

TEST(Color, OperatorsWorkPerChannel) {
    // Binary fractions only, so exact equality is fair.
    Color a{0.5f, 0.5f, 1, 1}, b{0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_EQ(a * b, Color(0.25f, 0.125f, 0.5f, 0.5f));
    // Sums are not limited to 1: blue is 1 + 0.5 = 1.5. Alpha takes part in the arithmetic like
    // the other channels.
    EXPECT_EQ(a + b, Color(1, 0.75f, 1.5f, 1.5f));
    EXPECT_EQ(a - b, Color(0, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(2.0f * b, Color(1, 0.5f, 1, 1));
    EXPECT_EQ(a.WithAlpha(0.25f), Color(0.5f, 0.5f, 1, 0.25f));
    EXPECT_NE(a, b);
}

// The hash sign is optional and names ignore case. Three or four digits are short forms in which
// each digit is doubled, so "#f80" reads as ff, 88, 00, which is 255, 136, 0. "#ff00" is therefore
// a complete colour with alpha 0, whereas five digits match no form and are refused.
TEST(Color, TryParseAcceptsHexAndNames) {
    struct Case {
        std::string_view text;
        bool ok;
        Color expected;
    };
    const Case cases[] = {
        {"#ff0000", true, Color::Red()},
        {"00FF00", true, Color::Green()},
        {"#0000ff80", true, Color::FromBytes(0, 0, 255, 128)},
        {"#f80", true, Color::FromBytes(255, 136, 0)},
        {"#f808", true, Color::FromBytes(255, 136, 0, 136)},
        {"Yellow", true, Color::Yellow()},
        {"GREY", true, Color::Gray()},
        {"#ff00", true, Color::FromBytes(255, 255, 0, 0)},
        {"#ff00f", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        // Filled with values that match no row's colour, so the check after a refused text can
        // tell that the output was not reset or half written.
        Color out{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_EQ(Color::TryParse(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.expected : Color(0.1f, 0.2f, 0.3f, 0.4f)) << c.text;
    }
}
