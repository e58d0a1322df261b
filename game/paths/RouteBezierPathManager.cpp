#include "game/paths/RouteBezierPathManager.h"

#include <algorithm>
#include <cmath>

#include "game/paths/RouteWaypointManager.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

namespace {

// Steps of one segment at most (a detail of 1000): beyond it a typo in a detail would exhaust memory.
constexpr float MaxStepsPerSegment = 10000.0f;

// The steps a detail gives; 0 for a detail of 0, below or NaN.
float StepsOf(float detail) {
    const float n = detail * 10.0f;
    return n > 0.0f ? std::min(n, MaxStepsPerSegment) : 0.0f;
}

platform::Vector3 PositionOf(const platform::Ref<platform::GameObject>& object, platform::Vector3 fallback) {
    const platform::GameObject* o = object.Get();
    return o ? o->GetTransform().Position() : fallback;
}

}  // namespace

void RouteBezierPathManager::Awake() {
    RoutePathManager::Awake();
    if (!bPoints.empty()) CalculatePath();
}

void RouteBezierPathManager::Create(std::span<platform::GameObject* const> newWaypoints, bool makeChildren) {
    if (!TakeWaypoints(newWaypoints, makeChildren)) return;
    bPoints.clear();
    for (platform::GameObject* waypoint : newWaypoints) {
        BezierPoint point;
        point.wp.Reset(waypoint);
        // A waypoint without handles of its own bends nothing: its missing handles sit on it.
        for (int h = 0; h < 2; ++h) {
            platform::Transform* handle = waypoint ? waypoint->GetTransform().GetChild(h) : nullptr;
            point.cp.emplace_back(handle ? &handle->GetGameObject() : waypoint);
        }
        bPoints.push_back(std::move(point));
    }
    CalculatePath();
}

float RouteBezierPathManager::DetailOf(int segment) const {
    if (customDetail && segment >= 0 && segment < static_cast<int>(segmentDetail.size()))
        return segmentDetail[static_cast<size_t>(segment)];
    return pathDetail;
}

void RouteBezierPathManager::GetPoints(platform::Vector3 p0, platform::Vector3 p1, platform::Vector3 p2,
                                       platform::Vector3 p3, float detail, std::vector<platform::Vector3>& out) {
    const float n = StepsOf(detail);
    // A detail of 0 would sample t = 0 / 0; nothing is the only sound answer.
    if (n <= 0.0f) return;
    for (int k = 0; static_cast<float>(k) <= n; ++k) {
        const float t = static_cast<float>(k) / n;
        const float s = 1.0f - t;
        out.push_back(p0 * (s * s * s) + p1 * (3.0f * t * s * s) + p2 * (3.0f * t * t * s) + p3 * (t * t * t));
    }
}

std::vector<platform::Vector3> RouteBezierPathManager::GetPoints(platform::Vector3 p0, platform::Vector3 p1,
                                                                 platform::Vector3 p2, platform::Vector3 p3,
                                                                 float detail) {
    std::vector<platform::Vector3> out;
    GetPoints(p0, p1, p2, p3, detail, out);
    return out;
}

void RouteBezierPathManager::CalculatePath() {
    std::vector<platform::Vector3> samples;
    for (size_t i = 0; i + 1 < bPoints.size(); ++i) {
        const BezierPoint& from = bPoints[i];
        const BezierPoint& to = bPoints[i + 1];
        const platform::Vector3 p0 = PositionOf(from.wp, {});
        const platform::Vector3 p3 = PositionOf(to.wp, p0);
        const platform::Vector3 p1 = from.cp.size() > 1 ? PositionOf(from.cp[1], p0) : p0;
        const platform::Vector3 p2 = !to.cp.empty() ? PositionOf(to.cp[0], p3) : p3;
        GetPoints(p0, p1, p2, p3, DetailOf(static_cast<int>(i)), samples);
    }
    // Repeated points go wherever they are (a segment's end is the next one's start), the first of each kept.
    pathPoints.clear();
    for (const platform::Vector3& p : samples)
        if (std::find(pathPoints.begin(), pathPoints.end(), p) == pathPoints.end()) pathPoints.push_back(p);
}

void RouteBezierPathManager::GetPathPoints(bool local, std::vector<platform::Vector3>& out) const {
    out.clear();
    for (const platform::Vector3& p : pathPoints) out.push_back(local ? GetTransform().InverseTransformPoint(p) : p);
}

platform::Transform* RouteBezierPathManager::GetWaypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(bPoints.size())) return nullptr;
    platform::GameObject* object = bPoints[static_cast<size_t>(index)].wp.Get();
    return object ? &object->GetTransform() : nullptr;
}

int RouteBezierPathManager::GetWaypointIndex(int point) const {
    // Each segment starts at a running sum of the samples of those before it; walking the segments (not the
    // per-segment list, empty unless customDetail) lets waypoint notices fire with the one path detail too.
    int start = 0;
    const int segments = static_cast<int>(bPoints.size()) - 1;
    for (int i = 0; i < segments; ++i) {
        if (point == start) return i;
        start += static_cast<int>(std::ceil(StepsOf(DetailOf(i))));
    }
    return -1;
}

int RouteBezierPathManager::GetPointIndex(int waypoint) const {
    int start = 0;
    for (int i = 0; i < waypoint && i + 1 < static_cast<int>(bPoints.size()); ++i)
        start += static_cast<int>(std::ceil(StepsOf(DetailOf(i))));
    return start;
}

int RouteBezierPathManager::GetWaypointCount() const { return static_cast<int>(bPoints.size()); }

}  // namespace GameEngine
