// Out-of-line Quaternion operations: construction from angles and bases, interpolation, Euler extraction.

#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Rotation whose columns are the given orthonormal axes (right, up, forward). Branches on the largest diagonal
// term so the square root never sees a value near zero.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Maps any angle in degrees into [0, 360).
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Roll about forward first, then pitch about right, then yaw about up.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) {
        // Up is parallel to forward (or zero): any perpendicular right will do; prefer the world right.
        r = Vector3::Cross(Vector3::Up(), f).Normalized();
        if (r == Vector3::Zero()) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.Normalized();
    Vector3 t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(f, t);
    if (d < -0.999999f) {
        // Opposite directions: the axis is undetermined, so turn half a circle about any perpendicular.
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // Half-way quaternion: (axis * sin(a), cos(a)) scaled by 2cos(a/2) needs no trigonometry.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation keeps precision for tiny angles, where acos(dot) would round to zero.
    Quaternion rel = Inverse(a.Normalized()) * b.Normalized();
    float v = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    return 2.0f * std::atan2(v, std::fabs(rel.w)) * kRadToDeg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flip one so the path is the short way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) ~ 0, so fall back to a normalised linear blend.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(d, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Quaternion{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t}.Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalized() const {
    float len = std::sqrt(Dot(*this, *this));
    if (!(len > 1e-6f)) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries needed for R = Ry * Rx * Rz:
    //   m12 = -sin(x), m02 = sin(y)cos(x), m22 = cos(y)cos(x), m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) > 0.99999f) {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ex = std::asin(sx);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    } else {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

}  // namespace platform
