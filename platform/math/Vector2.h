/*
 * Holds two floats by value and gives them arithmetic, lengths and interpolation. The short
 * operations are inline and build on each other: Normalized and Distance use Magnitude, which is
 * the root of SqrMagnitude. Operations return new values, and just the compound assignments and
 * the mutable index operator change a vector in place. Conversions to and from Vector3 must be
 * written out, so a dropped or added z is visible at the call.
 */
#pragma once
// Two-component float vector: screen positions, touch input, the UI canvas.

#include <cmath>

#include "platform/math/Vector3.h"

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as a screen point drops depth.
    constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }

    // Index 0 is x and every other index reads y, so callers must keep i to 0 or 1.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact per component: a NaN makes a vector unequal even to itself. Approximately() allows for
    // rounding.
    constexpr bool operator==(const Vector2&) const = default;

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives Zero, so callers can't assume the result has length 1.
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees.
    static float Angle(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // Lands exactly on target once it is within maxDelta; a negative maxDelta steps away from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Same tolerance as Vector3::Approximately.
    static bool Approximately(Vector2 a, Vector2 b);
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace platform
