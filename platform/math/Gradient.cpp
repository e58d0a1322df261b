// Gradient evaluation: colour and alpha are looked up independently on their own sorted key lists.

#include "platform/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Shared lookup for both key lists: returns the blend of the two keys around time, or the end value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(it - 1);
    const Key& k1 = *it;
    float s = (time - k0.time) / (k1.time - k0.time);
    return get(k0) + (get(k1) - get(k0)) * s;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Constant(Color c) {
    return Gradient({{c, 0.0f}}, {{c.a, 0.0f}});
}

Gradient Gradient::Blend(Color from, Color to) {
    return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (std::isnan(time)) {
        // Same as the rest of the math code: a NaN input surfaces as NaN rather than a plausible colour.
        float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    Color rgb = Sample(_colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    float alpha = Sample(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace platform
