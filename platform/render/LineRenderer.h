#pragma once
// Draws a polyline through its points (world space, or local to its object), with a width and a colour blended
// from the first point to the last. Paths and debug guides use it.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace platform {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> Positions;       ///< the points in order
    bool UseWorldSpace = true;            ///< points are world positions; else local to this object
    bool Loop = false;                    ///< joins the last point back to the first
    float StartWidth = 0.1f;              ///< world units at the first point
    float EndWidth = 0.1f;                ///< world units at the last point
    Color StartColor = Color::White();    ///< colour at the first point
    Color EndColor = Color::White();      ///< colour at the last point

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    // Grows with copies of the last point (or zeros) or drops points from the end.
    void SetPositionCount(int count);
    // An index out of range is ignored with a warning.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { Positions = std::move(positions); }
    void SetWidth(float start, float end) {
        StartWidth = start;
        EndWidth = end;
    }
    void SetColors(Color start, Color end) {
        StartColor = start;
        EndColor = end;
    }

    // The point in world space.
    Vector3 WorldPosition(int index) const;
    // Around every point, grown by half the wider end; a zero box at the object without points.
    Bounds WorldBounds() const override;
    // Lines with fewer than two points draw nothing.
    void CollectDrawItems(const Camera& camera, DrawList& list) const override;
};

}  // namespace platform
