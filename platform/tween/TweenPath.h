#pragma once
// The route of a path tween: the waypoints, the curve through them (straight segments or a Catmull-Rom curve)
// and a table of arc lengths, so a position is asked for by the distance covered and a tween at a steady pace
// moves at a steady speed. Each segment is measured in `Subdivisions` straight steps: lengths are those of the
// polyline through the samples, and a position between two samples is found on the curve by interpolating the
// curve parameter. Positions are found on a table four times finer, so that a curve that turns sharply within a
// tenth of a segment is still travelled at an even pace. Build once (this allocates); positions are read without
// allocating.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    // Measures `points` (at least 2 are needed to move; fewer give a path of length 0 that holds its one point).
    // A closed path runs from the last point back to the first. Subdivisions below 1 count as 1.
    void Build(std::span<const Vector3> points, PathType type, bool closed, int subdivisions);

    float Length() const { return _length; }
    // Waypoints the tween passes, the closing return to the first one included as a last entry when closed.
    int WaypointCount() const { return static_cast<int>(_points.size()); }
    // Distance along the path from the start to waypoint i (0 for the first, Length() for the closing one).
    float WaypointDistance(int i) const;
    // Length of the stretch that ends at waypoint i (0 for the first).
    float SegmentLength(int i) const;

    // The point `distance` along the path, clamped to the ends. `hint` keeps the table row of the last call, so a
    // tween that moves a little per frame finds its row without searching.
    Vector3 PositionAtDistance(float distance, int& hint) const;
    Vector3 PositionAtDistance(float distance) const {
        int hint = 0;
        return PositionAtDistance(distance, hint);
    }
    // The same, with the direction of the curve there (its derivative, not normalised; the last segment's at the
    // end), for turning an object along the path without a second lookup.
    Vector3 PositionAtDistance(float distance, int& hint, Vector3& tangent) const;
    // The curve through segment s at parameter u in 0..1 (s from the first waypoint).
    Vector3 Evaluate(int segment, float u) const;
    // Its derivative with respect to u.
    Vector3 Derivative(int segment, float u) const;

private:
    // Segment and parameter of a distance along the path (clamped to the ends).
    void Locate(float distance, int& hint, int& segment, float& u) const;

    PathType _type = PathType::Linear;
    int _subdivisions = 10;
    std::vector<Vector3> _points;     // the waypoints in travel order, the first again at the end when closed
    std::vector<Vector3> _controls;   // Catmull-Rom: _points with one control point before and after
    static constexpr int StepsPerSubdivision = 4;
    int _steps = 40;                  // table rows per segment
    std::vector<float> _cumulative;   // arc length at each sample: segment s, step k at s * _steps + k
    float _length = 0.0f;
};

}  // namespace platform
