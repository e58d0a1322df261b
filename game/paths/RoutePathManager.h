#pragma once
// A path as a scene object: the waypoints (transforms) a mover follows, in order. Registers itself by its name
// with the RouteWaypointManager when created, so movers and tools find it. Bezier paths derive from it.

#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace GameEngine {

class RoutePathManager : public platform::Component {
public:
    /// The waypoints in path order.
    std::vector<platform::Ref<platform::GameObject>> waypoints;
    /// The path is shown as a curve through the waypoints rather than as straight segments.
    bool drawCurved = true;

    static constexpr const char* NotEnoughWaypoints = "Not enough waypoints placed - minimum is 2. Cancelling.";

    void Awake() override;

    // Uses `newWaypoints` as the path (made children of the path object when `makeChildren`); fewer than 2 are
    // refused with a warning and change nothing.
    virtual void Create(std::span<platform::GameObject* const> newWaypoints, bool makeChildren);
    // The direct children of `parent` (of this object when none), in child order, as the waypoints.
    void Create(platform::Transform* parent = nullptr);
    virtual float GetHandleSize(platform::Vector3 position) const;
    // The points a mover follows, world or local to the path object, into `out` (its capacity is kept).
    virtual void GetPathPoints(bool local, std::vector<platform::Vector3>& out) const;
    std::vector<platform::Vector3> GetPathPoints(bool local) const;
    // Waypoint i, or none out of range.
    virtual platform::Transform* GetWaypoint(int index) const;
    // Which waypoint a point of GetPathPoints belongs to (-1: none).
    virtual int GetWaypointIndex(int point) const;
    virtual int GetWaypointCount() const;
    // The point of GetPathPoints where waypoint i lies (the inverse of GetWaypointIndex).
    virtual int GetPointIndex(int waypoint) const;

protected:
    bool TakeWaypoints(std::span<platform::GameObject* const> newWaypoints, bool makeChildren);
};

}  // namespace GameEngine
