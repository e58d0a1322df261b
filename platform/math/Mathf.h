#pragma once
// Scalar float helpers used all over the engine and the game: interpolation, clamping, angles, comparisons.
// Everything is 32-bit float and lets NaN through (a NaN input gives a NaN result) so bad values show up
// where they start instead of being clamped into plausible numbers.

#include <cfloat>
#include <cmath>
#include <concepts>
#include <limits>

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The gap between 1 and the next float (FLT_EPSILON), not the smallest positive float.
    static constexpr float Epsilon = FLT_EPSILON;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // value limited to [min, max]; NaN in any argument gives NaN.
    static float Clamp(float value, float min, float max);
    // The integer overloads are templates so that mixed calls like Clamp(speed, 0, 10) pick the float version
    // instead of being ambiguous; they only match when every argument has the same integer type.
    template <std::integral T>
    static T Clamp(T value, T min, T max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Like Lerp for angles in degrees: goes the short way round (the result is not wrapped).
    static float LerpAngle(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);

    // Steps current towards target by at most maxDelta and never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // MoveTowards for angles in degrees, along the shorter arc.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // from + (to - from) * x²(3 - 2x) with x = t clamped to [0, 1]: eases in and out, flat at both ends.
    static float SmoothStep(float from, float to, float t);

    // True when a and b differ by less than 1e-6 of the larger magnitude. Near zero a relative tolerance
    // shrinks to nothing, so the tolerance never drops below 8 * FLT_EPSILON (~9.5e-7). NaN is never
    // approximately anything; equal infinities are.
    static bool Approximately(float a, float b);

    static float Abs(float v) { return std::fabs(v); }
    template <std::integral T>
    static T Abs(T v) { return v < 0 ? -v : v; }
    // 1 for v >= 0 (zero included), -1 for v < 0, NaN for NaN.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : (v < 0.0f ? -1.0f : v); }
    // NaN in either argument gives NaN (unlike std::fmin, which drops it).
    static float Min(float a, float b);
    static float Max(float a, float b);
    template <std::integral T>
    static T Min(T a, T b) { return a < b ? a : b; }
    template <std::integral T>
    static T Max(T a, T b) { return a > b ? a : b; }

    // Towards zero.
    static float Trunc(float v) { return std::trunc(v); }
    // Remainder with the sign of the dividend, as std::fmod: Fmod(-7, 3) == -1.
    static float Fmod(float a, float b) { return std::fmod(a, b); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float v);
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // t wrapped into [0, length): Repeat(-1, 3) == 2 (unlike Fmod, always non-negative). 0 for length <= 0.
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length: 0 -> length -> 0 over 2 * length.
    static float PingPong(float t, float length);
};

}  // namespace platform
