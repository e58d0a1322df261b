#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix. Renderers ask it whether
// their world box could be seen, so the draw list and the game's visibility checks agree.

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

class Frustum {
public:
    // Normal points into the volume; a point p is on the inner side when Dot(Normal, p) + Distance >= 0.
    struct Plane {
        Vector3 Normal = Vector3::Forward();
        float Distance = 0.0f;
        float SignedDistance(Vector3 p) const { return Vector3::Dot(Normal, p) + Distance; }
    };
    enum Side { Left = 0, Right, Bottom, Top, Near, Far };

    Frustum() = default;
    // From world-to-clip (projection * view) with clip space in [-1, 1] on every axis after the divide.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    const std::array<Plane, 6>& Planes() const { return _planes; }
    const Plane& GetPlane(Side side) const { return _planes[side]; }

    // Closed volume: a point on a plane is inside.
    bool Contains(Vector3 point) const;
    // Conservative box test: false only when the box lies wholly outside one plane. A box near a corner of the
    // volume may pass although it is outside, which costs one needless draw and never hides a visible object.
    bool Intersects(const Bounds& box) const;
    // True when the whole box lies inside (on the inner side of every plane): what is in it needs no test of its own.
    bool Encloses(const Bounds& box) const;

private:
    std::array<Plane, 6> _planes{};
};

}  // namespace platform
