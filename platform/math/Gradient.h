#pragma once
// Colour over a [0, 1] parameter, from separate colour keys and alpha keys, blended linearly between keys.
// Health bars and fades sample it at their progress.

#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct GradientColorKey {
    Color color;  // alpha is ignored: alpha comes from the alpha keys
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    // Opaque white everywhere.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // A single colour (its alpha included) everywhere.
    static Gradient Constant(Color c);
    // from at 0 to to at 1, alpha blended as well.
    static Gradient Blend(Color from, Color to);

    // Keys in any order; kept sorted by time. With no colour keys the colour is white; with no alpha keys
    // the alpha is 1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    // Linear blend between the neighbouring keys; before the first / after the last key, that key's value.
    // A NaN time gives NaN channels.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace platform
