/*
 * Turns waypoints into a curve that can be read by distance. Build samples every segment and
 * stores the running length at each sample; Locate inverts that table into a segment and a curve
 * parameter, which Evaluate and Derivative turn into a point and a direction. Build has to run
 * first, and the step count it sets must stay as it was while the table is in use, since rows are
 * converted to segments by it.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace platform {

void TweenPath::Build(std::span<const Vector3> points, PathType type, bool closed, int subdivisions) {
    _type = type;
    _subdivisions = std::max(1, subdivisions);
    _steps = _subdivisions * StepsPerSubdivision;
    _points.assign(points.begin(), points.end());
    // Four points become five, giving four segments. A single point is not doubled, so it remains
    // a path of length 0.
    if (closed && _points.size() >= 2) _points.push_back(_points.front());
    const int n = static_cast<int>(_points.size());

    // End control points: an open path repeats its end points (the curve starts and stops along its first and
    // last segments, as the path renderer draws it); a closed one wraps round, so the join is smooth.
    _controls.clear();
    // With the extra point at each end, segment s reads controls s to s + 3 without special cases.
    // Open A, B, C gives A, A, B, C, C; closed, it gives C, A, B, C, A, B.
    if (n >= 2) {
        _controls.reserve(static_cast<size_t>(n) + 2);
        _controls.push_back(closed ? _points[static_cast<size_t>(n - 2)] : _points.front());
        _controls.insert(_controls.end(), _points.begin(), _points.end());
        _controls.push_back(closed ? _points[1] : _points.back());
    }

    // The table starts with the 0 of the first sample, so it is never empty after a build, even
    // with no points.
    _cumulative.assign(1, 0.0f);
    _length = 0.0f;
    if (n < 2) return;
    _cumulative.reserve(static_cast<size_t>((n - 1) * _steps) + 1);
    for (int s = 0; s + 1 < n; ++s) {
        Vector3 previous = _points[static_cast<size_t>(s)];
        // Starts at 1 because a segment's first sample is the previous segment's last. This
        // sharing keeps waypoint i at row i * _steps: with 40 steps, waypoint 2 is row 80.
        for (int k = 1; k <= _steps; ++k) {
            const Vector3 next = Evaluate(s, static_cast<float>(k) / static_cast<float>(_steps));
            _length += Vector3::Distance(previous, next);
            _cumulative.push_back(_length);
            previous = next;
        }
    }
}

float TweenPath::WaypointDistance(int i) const {
    if (_points.size() < 2 || i <= 0) return 0.0f;
    const int last = static_cast<int>(_points.size()) - 1;
    return _cumulative[static_cast<size_t>(std::min(i, last) * _steps)];
}

float TweenPath::SegmentLength(int i) const {
    if (i <= 0 || i >= WaypointCount()) return 0.0f;
    return WaypointDistance(i) - WaypointDistance(i - 1);
}

Vector3 TweenPath::Evaluate(int segment, float u) const {
    const int n = static_cast<int>(_points.size());
    if (n == 0) return Vector3::Zero();
    if (n == 1) return _points.front();
    // Only the segment is clamped; u outside 0..1 would run on past the segment's ends.
    segment = std::clamp(segment, 0, n - 2);
    if (_type == PathType::Linear)
        return Vector3::LerpUnclamped(_points[static_cast<size_t>(segment)], _points[static_cast<size_t>(segment) + 1],
                                      u);
    // The curve runs from b at u = 0 to c at u = 1, so it passes through the waypoints; a and d
    // only shape the bend.
    const Vector3 a = _controls[static_cast<size_t>(segment)];
    const Vector3 b = _controls[static_cast<size_t>(segment) + 1];
    const Vector3 c = _controls[static_cast<size_t>(segment) + 2];
    const Vector3 d = _controls[static_cast<size_t>(segment) + 3];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return ((-a + 3.0f * b - 3.0f * c + d) * u3 + (2.0f * a - 5.0f * b + 4.0f * c - d) * u2 + (-a + c) * u + 2.0f * b) *
           0.5f;
}

// The Catmull-Rom polynomial of Evaluate differentiated term by term, so the two must change
// together. It gives (c - a) / 2 at u = 0 and (d - b) / 2 at u = 1, which is why neighbouring
// segments share a direction at their waypoint.
Vector3 TweenPath::Derivative(int segment, float u) const {
    const int n = static_cast<int>(_points.size());
    if (n < 2) return Vector3::Zero();
    segment = std::clamp(segment, 0, n - 2);
    if (_type == PathType::Linear)
        return _points[static_cast<size_t>(segment) + 1] - _points[static_cast<size_t>(segment)];
    const Vector3 a = _controls[static_cast<size_t>(segment)];
    const Vector3 b = _controls[static_cast<size_t>(segment) + 1];
    const Vector3 c = _controls[static_cast<size_t>(segment) + 2];
    const Vector3 d = _controls[static_cast<size_t>(segment) + 3];
    return ((-a + 3.0f * b - 3.0f * c + d) * (3.0f * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (2.0f * u) +
            (-a + c)) *
           0.5f;
}

void TweenPath::Locate(float distance, int& hint, int& segment, float& u) const {
    const int n = static_cast<int>(_points.size());
    // NaN also lands here and reads as the start. The hint is left alone at both ends of the path.
    if (n < 2 || !(distance > 0.0f)) {
        segment = 0;
        u = 0.0f;
        return;
    }
    if (distance >= _length) {
        segment = n - 2;
        u = 1.0f;
        return;
    }
    // Row r spans samples r and r + 1; walk from the last row, which is at most a step or two away in play.
    const int rows = static_cast<int>(_cumulative.size()) - 1;
    // The hint may come from a longer path built earlier, so it is brought into the table before
    // use.
    int r = std::clamp(hint, 0, rows - 1);
    if (_cumulative[static_cast<size_t>(r)] > distance || _cumulative[static_cast<size_t>(r) + 1] < distance) {
        // The walk gives up four rows from here, which bounds its cost before the search takes
        // over.
        const int far = r;
        while (r > 0 && _cumulative[static_cast<size_t>(r)] > distance && far - r < 4) --r;
        while (r + 1 < rows && _cumulative[static_cast<size_t>(r) + 1] < distance && r - far < 4) ++r;
        if (_cumulative[static_cast<size_t>(r)] > distance || _cumulative[static_cast<size_t>(r) + 1] < distance) {
            // A jump (a goto, a restart): search the whole table.
            const auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
            // upper_bound finds the first sample beyond the distance; the row sought begins one
            // before it. Among samples of equal length this picks the last.
            r = std::clamp(static_cast<int>(it - _cumulative.begin()) - 1, 0, rows - 1);
        }
    }
    hint = r;
    const float from = _cumulative[static_cast<size_t>(r)];
    const float span = _cumulative[static_cast<size_t>(r) + 1] - from;
    // Coincident waypoints give rows of no length, which must not be divided by.
    const float within = span > 0.0f ? (distance - from) / span : 0.0f;
    // With 40 steps, row 50 and half a row within it give segment 1 and u = (10 + 0.5) / 40 =
    // 0.2625.
    segment = r / _steps;
    u = (static_cast<float>(r % _steps) + within) / static_cast<float>(_steps);
}

Vector3 TweenPath::PositionAtDistance(float distance, int& hint) const {
    const int n = static_cast<int>(_points.size());
    if (n == 0) return Vector3::Zero();
    // The ends return the stored waypoints themselves, free of rounding from the curve.
    if (n == 1 || !(distance > 0.0f)) return _points.front();
    if (distance >= _length) return _points.back();
    int segment = 0;
    float u = 0.0f;
    Locate(distance, hint, segment, u);
    return Evaluate(segment, u);
}

Vector3 TweenPath::PositionAtDistance(float distance, int& hint, Vector3& tangent) const {
    const int n = static_cast<int>(_points.size());
    if (n < 2) {
        tangent = Vector3::Zero();
        return n == 0 ? Vector3::Zero() : _points.front();
    }
    int segment = 0;
    float u = 0.0f;
    // Runs before the end checks because the tangent is needed at the ends too: Locate gives u = 0
    // of the first segment or u = 1 of the last there.
    Locate(distance, hint, segment, u);
    tangent = Derivative(segment, u);
    if (!(distance > 0.0f)) return _points.front();
    if (distance >= _length) return _points.back();
    return Evaluate(segment, u);
}

}  // namespace platform
