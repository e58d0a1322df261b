#pragma once
// Unit quaternion rotation. A rotation of +90 degrees about Y turns forward (0,0,1) into right (1,0,0);
// Euler angles are in degrees and apply z first, then x, then y.

#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the short arc, t clamped to [0,1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // As Slerp, but t may leave [0,1] to extrapolate past either end.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the short arc, t clamped to [0,1]; cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Unit-length copy; identity for a (near) zero quaternion.
    Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;

    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace platform
