#pragma once
// Three-component float vector in the engine frame: +X right, +Y up, +Z forward.
// Plain value type; every operation is inline because the controller and the ray casts live on it.

#include <cmath>

namespace platform {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact comparison; use Approximately() for tolerances.
    constexpr bool operator==(const Vector3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for vectors too short to give a direction, so callers never divide by ~0.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float d = Dot(onNormal, onNormal);
        return d < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / d);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static Vector3 Reflect(Vector3 v, Vector3 normal) { return v - normal * (2.0f * Dot(v, normal)); }
    // Unsigned angle in degrees, 0 when either vector is too short.
    static float Angle(Vector3 a, Vector3 b);
    // Angle in degrees from a to b around axis, signed so that AngleAxis(angle, axis) * a points along b
    // (for a and b perpendicular to the axis): SignedAngle(Forward, Right, Up) is +90.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
    // Linear interpolation with t clamped to [0,1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves towards target by at most maxDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // True when |a - b| is below 1e-6 of the longer vector's length, with the same absolute floor as
    // Mathf::Approximately (8 * FLT_EPSILON) so vectors near zero still compare.
    static bool Approximately(Vector3 a, Vector3 b);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace platform
