#pragma once
// A path of waypoints with handles, sampled into a dense point list (`pathPoints`) of cubic Bezier segments when it
// is created and whenever Create is called; moving its waypoints later does not change the samples. Movers follow
// the samples; a sample maps back to a waypoint only at the start of a segment.

#include <vector>

#include "game/paths/BezierPoint.h"
#include "game/paths/RoutePathManager.h"

namespace GameEngine {

class RouteBezierPathManager : public RoutePathManager {
public:
    /// The waypoints with their handles, in path order.
    std::vector<BezierPoint> bPoints;
    /// The sampled path in world space (computed; authored values are replaced at creation).
    std::vector<platform::Vector3> pathPoints;
    /// Sampling detail of every segment: detail 1 is 10 steps per segment; 0 or below samples nothing.
    float pathDetail = 1.0f;
    /// Use segmentDetail per segment instead of pathDetail.
    bool customDetail = false;
    /// Detail per segment (segment i runs from point i to i + 1); missing entries use pathDetail.
    std::vector<float> segmentDetail;

    void Awake() override;

    void Create(std::span<platform::GameObject* const> newWaypoints, bool makeChildren) override;
    void GetPathPoints(bool local, std::vector<platform::Vector3>& out) const override;
    platform::Transform* GetWaypoint(int index) const override;
    int GetWaypointIndex(int point) const override;
    int GetWaypointCount() const override;
    // The sample where waypoint i lies: the samples of the segments before it.
    int GetPointIndex(int waypoint) const override;

    // Samples every segment into pathPoints, repeated points removed (the first of each kept).
    void CalculatePath();
    // The cubic Bezier from p0 to p3 (handles p1, p2) at t = k / n for k = 0 .. n, n = detail x 10, appended to
    // `out`; a detail of 0 or below (or NaN) appends nothing.
    static void GetPoints(platform::Vector3 p0, platform::Vector3 p1, platform::Vector3 p2, platform::Vector3 p3,
                          float detail, std::vector<platform::Vector3>& out);
    static std::vector<platform::Vector3> GetPoints(platform::Vector3 p0, platform::Vector3 p1, platform::Vector3 p2,
                                                    platform::Vector3 p3, float detail);
    // The detail segment i is sampled with.
    float DetailOf(int segment) const;
};

}  // namespace GameEngine
