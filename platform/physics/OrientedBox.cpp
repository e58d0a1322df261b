#include "platform/physics/OrientedBox.h"

#include <cmath>

namespace platform {

namespace {
float AbsDot(Vector3 a, Vector3 b) { return std::fabs(Vector3::Dot(a, b)); }
}  // namespace

OrientedBox OrientedBox::FromLocal(const Matrix4x4& m, Vector3 localCenter, Vector3 localSize) {
    OrientedBox b;
    b.Center = m.MultiplyPoint3x4(localCenter);
    for (int i = 0; i < 3; ++i) {
        float h = std::fabs(localSize[i]) * 0.5f;
        b.HalfAxes[i] = Vector3{m(0, i), m(1, i), m(2, i)} * h;
    }
    return b;
}

OrientedBox OrientedBox::FromCenterRotation(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    OrientedBox b;
    b.Center = center;
    b.HalfAxes[0] = rotation * Vector3{std::fabs(halfExtents.x), 0, 0};
    b.HalfAxes[1] = rotation * Vector3{0, std::fabs(halfExtents.y), 0};
    b.HalfAxes[2] = rotation * Vector3{0, 0, std::fabs(halfExtents.z)};
    return b;
}

Bounds OrientedBox::WorldBounds() const {
    Vector3 e;
    for (int k = 0; k < 3; ++k)
        e[k] = std::fabs(HalfAxes[0][k]) + std::fabs(HalfAxes[1][k]) + std::fabs(HalfAxes[2][k]);
    return {Center, e};
}

bool OrientedBox::Contains(Vector3 point) const {
    // Inside when, for each pair of opposite faces, the point's offset along the face normal is within the
    // half-axis's own offset; the normals are cross products, so skewed boxes work too.
    Vector3 d = point - Center;
    for (int k = 0; k < 3; ++k) {
        Vector3 n = Vector3::Cross(HalfAxes[(k + 1) % 3], HalfAxes[(k + 2) % 3]);
        float limit = AbsDot(HalfAxes[k], n);
        // A flat box (a zero axis) has no volume in that direction: test against its plane with a tolerance.
        if (AbsDot(d, n) > limit * (1.0f + 1e-6f) + 1e-12f) return false;
    }
    return true;
}

Vector3 OrientedBox::ClosestPoint(Vector3 point) const {
    Vector3 d = point - Center;
    Vector3 result = Center;
    for (int k = 0; k < 3; ++k) {
        float len = HalfAxes[k].Magnitude();
        if (len <= 0.0f) continue;
        Vector3 u = HalfAxes[k] / len;
        float s = Vector3::Dot(d, u);
        s = s < -len ? -len : (s > len ? len : s);
        result += u * s;
    }
    return result;
}

bool OrientedBox::Overlaps(const OrientedBox& a, const OrientedBox& b) {
    Vector3 d = b.Center - a.Center;
    auto separated = [&](Vector3 axis) {
        float ra = AbsDot(a.HalfAxes[0], axis) + AbsDot(a.HalfAxes[1], axis) + AbsDot(a.HalfAxes[2], axis);
        float rb = AbsDot(b.HalfAxes[0], axis) + AbsDot(b.HalfAxes[1], axis) + AbsDot(b.HalfAxes[2], axis);
        return AbsDot(d, axis) > ra + rb;
    };
    for (int k = 0; k < 3; ++k) {
        Vector3 na = Vector3::Cross(a.HalfAxes[(k + 1) % 3], a.HalfAxes[(k + 2) % 3]);
        if (na.SqrMagnitude() > 0.0f && separated(na)) return false;
        Vector3 nb = Vector3::Cross(b.HalfAxes[(k + 1) % 3], b.HalfAxes[(k + 2) % 3]);
        if (nb.SqrMagnitude() > 0.0f && separated(nb)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(a.HalfAxes[i], b.HalfAxes[j]);
            // Nearly parallel edges give a short, noisy axis; the face axes already cover that case, so a
            // rounding error there must not report a false gap.
            float scale = a.HalfAxes[i].SqrMagnitude() * b.HalfAxes[j].SqrMagnitude();
            if (axis.SqrMagnitude() <= 1e-6f * scale) continue;
            if (separated(axis)) return false;
        }
    }
    return true;
}

}  // namespace platform
