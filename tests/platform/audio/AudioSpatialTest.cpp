// The distance formula every backend hears the same: inverse and linear fades with their roll-off factor, the
// blend between flat and placed, and the limits that keep bad content from blasting or going NaN.

#include "platform/audio/AudioSpatial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

// Checks the pure distance maths with tables of inputs and expected gains, with no world, source
// or backend involved. The first test covers DistanceFade, the curve alone; the second covers
// DistanceGain, which mixes that fade with full volume by the blend. Each failing row prints its
// reason or its blend.
TEST(AudioSpatial, FadesByDistanceAsItsCurveAndFactorSay) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* Why;
        AudioSpatial Spatial;
        float Distance;
        float Fade;
    };
    using enum AudioRolloffMode;
    // The braces hold blend, mode, min, max and factor. Linear with factor 2 over 0..10 at
    // distance 6 would give 1 - 2 x 0.6 = -0.2, so the fade has to be held at 0.
    const Case cases[] = {
        {"inverse: min over distance", {1, Logarithmic, 1, 500, 1}, 4, 0.25f},
        {"inverse, factor 2: 1 / (1 + 2 x 3)", {1, Logarithmic, 1, 500, 2}, 4, 1.0f / 7.0f},
        {"inverse, factor 0.5: 1 / (1 + 0.5 x 3)", {1, Logarithmic, 1, 500, 0.5f}, 4, 0.4f},
        {"inverse, factor 0: never fades", {1, Logarithmic, 1, 500, 0}, 400, 1.0f},
        {"inverse: full inside min", {1, Logarithmic, 2, 500, 1}, 1, 1.0f},
        {"inverse: held at max", {1, Logarithmic, 1, 2, 1}, 8, 0.5f},
        {"inverse, min 0: taken as 1 mm, not a division by zero", {1, Logarithmic, 0, 500, 1}, 1, 1e-3f},
        {"linear: straight down to max", {1, Linear, 0, 10, 1}, 4, 0.6f},
        {"linear, factor 2: silent half way", {1, Linear, 0, 10, 2}, 6, 0.0f},
        {"linear: silent beyond max", {1, Linear, 0, 10, 1}, 12, 0.0f},
        {"linear, max below min: a wall at min", {1, Linear, 3, 1, 1}, 3.5f, 0.0f},
        {"linear, max below min, inside", {1, Linear, 3, 1, 1}, 2, 1.0f},
        {"NaN distance counts as 0", {1, Logarithmic, 1, 500, 1}, NaN, 1.0f},
        {"NaN factor counts as 0", {1, Logarithmic, 1, 500, NaN}, 50, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(DistanceFade(c.Spatial, c.Distance), c.Fade, 1e-6f) << c.Why;
}

TEST(AudioSpatial, TheBlendGoesLinearlyFromFlatToTheFade) {
    using enum AudioRolloffMode;
    struct Case {
        float Blend;
        float Gain;   // the fade at 4 units is 0.25
    };
    // Blends outside 0..1 are clamped: unclamped, -1 would boost the gain to 1.75 and 3 would turn
    // it negative, 1 + 3 x (0.25 - 1) = -1.25. A NaN blend counts as flat.
    for (const Case& c : {Case{0, 1}, Case{0.5f, 0.625f}, Case{1, 0.25f}, Case{-1, 1}, Case{3, 0.25f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1}})
        EXPECT_NEAR(DistanceGain({c.Blend, Logarithmic, 1, 500, 1}, 4), c.Gain, 1e-6f) << "blend " << c.Blend;
}
