// Each named ease at its start, middle and end, against the formula of its family written out here; the ends are
// exact for every ease (a tween lands on its last waypoint), the middles tell the families apart.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace {

using platform::Ease;

struct EaseCase {
    Ease ease;
    float middle;   // the value at t = 0.5 by the family's formula
};

constexpr float Pi = 3.14159265358979323846f;
constexpr float Back = 1.70158f;
// In-out forms run the in form on both halves, so every one of them passes through the middle at 0.5.
const EaseCase Cases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1.0f - std::cos(Pi / 4.0f)},
    {Ease::OutSine, std::sin(Pi / 4.0f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, std::pow(2.0f, -5.0f)},
    {Ease::OutExpo, 1.0f - std::pow(2.0f, -5.0f)},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    // (s + 1) t^3 - s t^2 at 0.5: (s + 1) / 8 - s / 4, a dip below the straight line.
    {Ease::InBack, (Back + 1.0f) / 8.0f - Back / 4.0f},
    {Ease::OutBack, 1.0f - ((Back + 1.0f) / 8.0f - Back / 4.0f)},
    {Ease::InOutBack, 0.5f},
    // -2^(10t - 10) sin((10t - 10.75) 2pi/3) at 0.5.
    {Ease::InElastic, -std::pow(2.0f, -5.0f) * std::sin((5.0f - 10.75f) * 2.0f * Pi / 3.0f)},
    {Ease::OutElastic, 1.0f + std::pow(2.0f, -5.0f) * std::sin((5.0f - 10.75f) * 2.0f * Pi / 3.0f)},
    {Ease::InOutElastic, 0.5f},
    // The bounce's second arc at 0.5: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75; In is its mirror.
    {Ease::OutBounce, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    {Ease::InBounce, 1.0f - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndMeetsItsFormulaHalfway) {
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(std::string(platform::EaseName(c.ease)));
        EXPECT_FLOAT_EQ(platform::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(platform::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(platform::EaseValue(c.ease, 0.5f), c.middle, 1e-5f);
    }
}

TEST(Ease, TheTableCoversEveryNamedEase) {
    // One case per member from Linear to InOutBounce: a new ease must join the table.
    EXPECT_EQ(std::size(Cases), static_cast<size_t>(Ease::InOutBounce));
}

TEST(Ease, SharesOutsideZeroToOneAreHeldAtTheEnds) {
    EXPECT_EQ(platform::EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(platform::EaseValue(Ease::InBack, 2.0f), 1.0f);
    EXPECT_EQ(platform::EaseValue(Ease::InQuad, std::nanf("")), 0.0f);
}

}  // namespace
