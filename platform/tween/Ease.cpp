/*
 * Maps the elapsed share of a tween to an eased share. EaseValue clamps its input once and then
 * picks the formula, so the helpers can count on t in 0..1. A family is mostly written as its in
 * form alone, from which Out and InOut derive the other two; bounce starts from its out form
 * instead, and some sine and expo cases are written out directly. EaseName indexes a table by the
 * enum's value.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979323846f;
// The overshoot of the back eases: the value that makes InBack dip to -10 % of the way.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. The constants
// added are the low points of the later arcs: 0.75, 0.9375 and 0.984375. For t = 0.5 the second
// arc applies: t becomes about -0.0455, and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a family from its in form: the first half runs In on double speed, the second its mirror.
template <class In>
float InOut(float t, In in) {
    // Both halves meet at 0.5 only because in(1) is 1. With the quad, t = 0.75 gives 1 - 0.5 *
    // 0.25 = 0.875.
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

float InPow(float t, int power) {
    float v = 1.0f;
    for (int i = 0; i < power; ++i) v *= t;
    return v;
}

float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Needs t within 0..1: beyond 1 the root would be of a negative number. InOut keeps to this, as 2t
// and 2 - 2t stay in range on their halves.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InBack(float t) { return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t; }
// A sine with a period of 0.3 in t, under an envelope that doubles every 0.1. The formula leaves a
// small remainder at 0, so the ends are returned exactly.
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * Pi / 3.0f));
}
float InSine(float t) { return 1.0f - std::cos(t * Pi / 2.0f); }
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Out is the in form turned about the middle: out(t) = 1 - in(1 - t).
template <class In>
float Out(float t, In in) {
    return 1.0f - in(1.0f - t);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Written as a negated test so that NaN also becomes 0.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    auto pow2 = [](float x) { return InPow(x, 2); };
    auto pow3 = [](float x) { return InPow(x, 3); };
    auto pow4 = [](float x) { return InPow(x, 4); };
    auto pow5 = [](float x) { return InPow(x, 5); };
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        // The same as Out over InSine, reduced by cos(90° - x) = sin(x).
        case Ease::OutSine: return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return pow2(t);
        case Ease::OutQuad: return Out(t, pow2);
        case Ease::InOutQuad: return InOut(t, pow2);
        case Ease::InCubic: return pow3(t);
        case Ease::OutCubic: return Out(t, pow3);
        case Ease::InOutCubic: return InOut(t, pow3);
        case Ease::InQuart: return pow4(t);
        case Ease::OutQuart: return Out(t, pow4);
        case Ease::InOutQuart: return InOut(t, pow4);
        case Ease::InQuint: return pow5(t);
        case Ease::OutQuint: return Out(t, pow5);
        case Ease::InOutQuint: return InOut(t, pow5);
        // The exponential forms reach 2^-10 short of their ends; the ends themselves are exact.
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(t, InCirc);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(t, InBack);
        case Ease::InOutBack: return InOut(t, InBack);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(t, InElastic);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, InBounce);
    }
    // Reached only by a value that is no enumerator; it eases like Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    // The order must match the enum in Ease.h, entry for entry: a new ease needs its name at the
    // same place here.
    static constexpr std::string_view Names[] = {
        "Unset",     "Linear",     "InSine",       "OutSine",   "InOutSine",  "InQuad",       "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",     "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",
        "OutCirc",   "InOutCirc",  "InBack",       "OutBack",   "InOutBack",  "InElastic",    "OutElastic",
        "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};
    // A negative value turns into a huge index, so the one bound check below covers both sides.
    const auto i = static_cast<size_t>(ease);
    return i < std::size(Names) ? Names[i] : "Unset";
}

}  // namespace platform
