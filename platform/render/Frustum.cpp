#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Inside the clip volume -w <= x, y, z <= w, so each plane is row 3 plus or minus row 0, 1 or 2.
    auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float sign) {
        Vector3 n{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]};
        float d = a[3] + sign * b[3];
        float len = n.Magnitude();
        Plane p;
        if (len > 0.0f) {
            p.Normal = n / len;
            p.Distance = d / len;
        }
        return p;
    };
    Frustum f;
    f._planes[Left] = make(r3, r0, 1.0f);
    f._planes[Right] = make(r3, r0, -1.0f);
    f._planes[Bottom] = make(r3, r1, 1.0f);
    f._planes[Top] = make(r3, r1, -1.0f);
    f._planes[Near] = make(r3, r2, 1.0f);
    f._planes[Far] = make(r3, r2, -1.0f);
    return f;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : _planes)
        if (p.SignedDistance(point) < 0.0f) return false;
    return true;
}

namespace {
// How far the box reaches from its centre along the plane's normal.
float Reach(const Frustum::Plane& p, const Bounds& box) {
    return std::fabs(p.Normal.x) * box.extents.x + std::fabs(p.Normal.y) * box.extents.y +
           std::fabs(p.Normal.z) * box.extents.z;
}
}  // namespace

bool Frustum::Intersects(const Bounds& box) const {
    // The box corner furthest along each normal; if even that is outside, all of it is.
    for (const Plane& p : _planes)
        if (p.SignedDistance(box.center) + Reach(p, box) < 0.0f) return false;
    return true;
}

bool Frustum::Encloses(const Bounds& box) const {
    // The corner nearest to each plane's outer side must still be inside.
    for (const Plane& p : _planes)
        if (p.SignedDistance(box.center) - Reach(p, box) < 0.0f) return false;
    return true;
}

}  // namespace platform
