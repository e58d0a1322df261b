#pragma once
// A box in world space as a centre and three half-axis vectors: the collider's local box after its transform.
// Under a rotated parent with non-uniform scale the axes may be skewed (a parallelepiped); the overlap test
// handles that, and closest-point queries are exact for the usual rectangular case.

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct OrientedBox {
    Vector3 Center;
    Vector3 HalfAxes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};

    // The local box (centre, size) carried by the affine matrix `localToWorld`.
    static OrientedBox FromLocal(const Matrix4x4& localToWorld, Vector3 localCenter, Vector3 localSize);
    static OrientedBox FromCenterRotation(Vector3 center, Vector3 halfExtents, Quaternion rotation);

    // Smallest world-axis box holding it.
    Bounds WorldBounds() const;
    // Closed: points on a face are inside.
    bool Contains(Vector3 point) const;
    // Nearest point of the box (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Separating axis test over both boxes' face normals and their edge pairs. Closed: touching boxes overlap.
    static bool Overlaps(const OrientedBox& a, const OrientedBox& b);
};

}  // namespace platform
