#pragma once
// Axis-aligned bounding box stored as centre and half-size (extents). Colliders, renderers and camera
// checks use it for overlap tests, ray slabs and the world box of a transformed local box.

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
    Vector3 center;
    // Half the size on each axis; expected non-negative (FromMinMax and Encapsulate keep it so).
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max);
    static Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // Grows the box just enough to hold the point / the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }

    // Closed box: points on a face are inside.
    bool Contains(Vector3 point) const;
    // Closed too: boxes that only touch on a face, edge or corner intersect.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    // Slab test of the ray origin + s * direction.Normalized() for s in [0, maxDistance]. On a hit returns true
    // and sets outDistance to the entry distance (0 when the origin is inside); outDistance is left untouched
    // on a miss. A zero direction never hits.
    bool IntersectRay(Vector3 origin, Vector3 direction, float maxDistance, float& outDistance) const;

    // World-axis box around the local box after the affine transform m (rotation, scale, translation):
    // the smallest AABB holding all eight transformed corners.
    static Bounds Transform(const Matrix4x4& m, const Bounds& local);

    bool operator==(const Bounds&) const = default;
};

}  // namespace platform
