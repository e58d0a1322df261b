#pragma once
// Linear float RGBA colour, each channel nominally in [0, 1] (values outside are kept, for HDR tints).
// Default-constructed it is (0,0,0,0), fully transparent black, like every other zero-initialised value type.

#include <cstdint>
#include <string_view>

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // 8-bit channels, each divided by 255.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the '#' may be left out) or one of the names
    // white, black, clear, red, green, blue, yellow, cyan, magenta, gray, grey (any case). Leaves out
    // untouched and returns false on anything else; used by rich text and content loaders.
    static bool TryParse(std::string_view text, Color& out);

    // Blend with t clamped to [0, 1]; a NaN t gives NaN channels.
    static Color Lerp(Color from, Color to, float t);
    static Color LerpUnclamped(Color from, Color to, float t);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Each channel clamped to [0, 1] and rounded to 8 bits.
    void ToBytes(std::uint8_t& r8, std::uint8_t& g8, std::uint8_t& b8, std::uint8_t& a8) const;
    // Perceived brightness (Rec. 709 weights), ignoring alpha.
    constexpr float Grayscale() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product: tinting.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // Every channel within Mathf::Approximately.
    static bool Approximately(Color x, Color y);
};

constexpr Color operator*(float s, Color c) { return c * s; }

}  // namespace platform
