/*
 * Holds a path as an ordered list of waypoint references and turns it into the points that movers
 * and renderers read. Both Create overloads end in TakeWaypoints, which replaces the whole list at
 * once, while Awake puts the object in the shared name registry. Here a point and a waypoint have
 * the same index; a derived path with extra points between its waypoints has to override both
 * conversions together.
 */
#include "game/paths/RoutePathManager.h"

#include "game/paths/RouteWaypointManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void RoutePathManager::Awake() { RouteWaypointManager::AddPath(GetGameObject()); }

bool RoutePathManager::TakeWaypoints(std::span<platform::GameObject* const> newWaypoints, bool makeChildren) {
    // The size is tested before the list is cleared, so a refused call leaves the old path usable.
    // Null entries count towards the two and are stored as empty references.
    if (newWaypoints.size() < 2) {
        platform::Log::Warning(NotEnoughWaypoints);
        return false;
    }
    waypoints.clear();
    for (platform::GameObject* waypoint : newWaypoints) {
        if (waypoint && makeChildren) waypoint->GetTransform().SetParent(&GetTransform());
        waypoints.emplace_back(waypoint);
    }
    return true;
}

void RoutePathManager::Create(std::span<platform::GameObject* const> newWaypoints, bool makeChildren) {
    TakeWaypoints(newWaypoints, makeChildren);
}

void RoutePathManager::Create(platform::Transform* parent) {
    const platform::Transform& from = parent ? *parent : GetTransform();
    std::vector<platform::GameObject*> children;
    for (platform::Transform* child : from.Children()) children.push_back(&child->GetGameObject());
    // Passing false leaves the children under their present parent. The call is virtual, so a
    // derived path's own Create receives them too.
    Create(children, false);
}

float RoutePathManager::GetHandleSize(platform::Vector3 /*position*/) const { return 1.0f; }

void RoutePathManager::GetPathPoints(bool local, std::vector<platform::Vector3>& out) const {
    out.clear();
    for (const auto& waypoint : waypoints) {
        const platform::GameObject* object = waypoint.Get();
        if (!object) continue;  // a waypoint destroyed in play leaves the path shorter, not broken
        const platform::Transform& t = object->GetTransform();
        out.push_back(local ? t.LocalPosition() : t.Position());
    }
}

std::vector<platform::Vector3> RoutePathManager::GetPathPoints(bool local) const {
    std::vector<platform::Vector3> points;
    GetPathPoints(local, points);
    return points;
}

// Null means either an index out of range or a waypoint object that is gone, so callers need one
// test for both.
platform::Transform* RoutePathManager::GetWaypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(waypoints.size())) return nullptr;
    platform::GameObject* object = waypoints[static_cast<size_t>(index)].Get();
    return object ? &object->GetTransform() : nullptr;
}

int RoutePathManager::GetWaypointIndex(int point) const { return point; }

int RoutePathManager::GetPointIndex(int waypoint) const { return waypoint; }

int RoutePathManager::GetWaypointCount() const { return static_cast<int>(waypoints.size()); }

}  // namespace GameEngine
