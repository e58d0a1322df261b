// Out-of-line Bounds operations: growth, containment, the ray slab test and the transformed box.

#include "platform/math/Bounds.h"

#include <cmath>

namespace platform {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    // Min/Max of the corners so swapped arguments still give a valid box.
    Vector3 lo = Vector3::Min(min, max);
    Vector3 hi = Vector3::Max(min, max);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && olo.x <= hi.x && lo.y <= ohi.y && olo.y <= hi.y && lo.z <= ohi.z && olo.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return {std::fmin(std::fmax(p.x, lo.x), hi.x), std::fmin(std::fmax(p.y, lo.y), hi.y),
            std::fmin(std::fmax(p.z, lo.z), hi.z)};
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance, float& outDistance) const {
    Vector3 d = direction.Normalized();
    if (d == Vector3::Zero() || !(maxDistance >= 0.0f)) return false;
    Vector3 lo = Min(), hi = Max();
    float tEnter = 0.0f;
    float tExit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float dir = d[axis];
        if (dir == 0.0f) {
            // Parallel to this slab: either always inside it or never. Handled apart because
            // (lo - o) / 0 would give 0 * inf = NaN for an origin on the face.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float inv = 1.0f / dir;
        float t0 = (lo[axis] - o) * inv;
        float t1 = (hi[axis] - o) * inv;
        if (t0 > t1) {
            float tmp = t0;
            t0 = t1;
            t1 = tmp;
        }
        if (t0 > tEnter) tEnter = t0;
        if (t1 < tExit) tExit = t1;
        if (tEnter > tExit) return false;
    }
    outDistance = tEnter;
    return true;
}

Bounds Bounds::Transform(const Matrix4x4& m, const Bounds& local) {
    // Each world extent is the sum of the local extents projected onto that world axis; taking absolute
    // values of the linear part covers the worst-case corner without visiting all eight.
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                 std::fabs(m(row, 2)) * local.extents.z;
    }
    return {c, e};
}

}  // namespace platform
