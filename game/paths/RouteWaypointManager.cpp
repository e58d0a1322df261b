/*
 * Keeps a static table from path names to path managers and evaluates the curve through a list of
 * points. Registration cleans the name, drops entries whose manager is gone and settles clashes
 * before it stores anything, so the object's name and its key agree. Lookups only read the table,
 * and the curve function uses no shared state.
 */
#include "game/paths/RouteWaypointManager.h"

#include <algorithm>
#include <cmath>

#include "game/paths/RoutePathManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace GameEngine {

std::map<std::string, platform::Ref<RoutePathManager>> RouteWaypointManager::Paths;

void RouteWaypointManager::Awake() {
    // The tween service lives with the engine; asking for it here makes it before the first mover needs it.
    platform::TweenSystem::Current();
}

// The table is static, so destroying one such component empties it for all users.
void RouteWaypointManager::OnDestroy() { Paths.clear(); }

void RouteWaypointManager::AddPath(platform::GameObject& path) {
    std::string name = path.Name();
    static constexpr std::string_view Clone = "(Clone)";
    // Repeats until no marker is left, since a copy of a copy carries several:
    // "Gate(Clone)(Clone)" becomes "Gate".
    for (size_t at = name.find(Clone); at != std::string::npos; at = name.find(Clone)) name.erase(at, Clone.size());

    RoutePathManager* manager = path.GetComponentInChildren<RoutePathManager>(true);
    if (!manager) {
        platform::Log::Warning("AddPath() was called on " + path.Name() +
                               " while it has no path manager attached.");
        return;
    }
    // Done before the lookup, so that a destroyed path does not hold on to its name and force a
    // rename.
    CleanUp();
    if (auto it = Paths.find(name); it != Paths.end()) {
        if (it->second.Get() == manager) return;  // already known under this name
        // With "Gate" and "Gate#1" taken, the count stops at 2 and the path becomes "Gate#2".
        int n = 1;
        while (Paths.count(name + "#" + std::to_string(n))) ++n;
        const std::string renamed = name + "#" + std::to_string(n);
        platform::Log::Info("Renamed " + path.Name() + " to " + renamed +
                            " because a path with the same name was found.");
        name = renamed;
    }
    path.SetName(name);
    Paths[name] = platform::Ref<RoutePathManager>(manager);
}

void RouteWaypointManager::CleanUp() {
    for (auto it = Paths.begin(); it != Paths.end();) {
        if (it->second.Get()) ++it;
        else it = Paths.erase(it);
    }
}

RoutePathManager* RouteWaypointManager::Find(const std::string& name) {
    auto it = Paths.find(name);
    // Null covers both an unknown name and a path destroyed since it was registered.
    return it == Paths.end() ? nullptr : it->second.Get();
}

platform::Vector3 RouteWaypointManager::GetPoint(std::span<const platform::Vector3> points, float t) {
    const int count = static_cast<int>(points.size());
    if (count == 0) return platform::Vector3::Zero();
    // Below four points there is no segment with its control points: index -1 would be read.
    if (count < 4) return points[static_cast<size_t>(std::min(1, count - 1))];
    // The negated test also sends NaN to 0, which would otherwise reach the index calculation.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const int segments = count - 3;
    // Six points make 3 segments. At t = 0.5 the product is 1.5, so i is 1 and u is 0.5, between
    // points 2 and 3. At t = 1 the floor gives 3, and the cap brings it back to 2 with u = 1,
    // which ends exactly on point 4.
    const int i = std::min(static_cast<int>(std::floor(static_cast<float>(segments) * t)), segments - 1);
    const float u = static_cast<float>(segments) * t - static_cast<float>(i);
    const platform::Vector3 a = points[static_cast<size_t>(i)];
    const platform::Vector3 b = points[static_cast<size_t>(i) + 1];
    const platform::Vector3 c = points[static_cast<size_t>(i) + 2];
    const platform::Vector3 d = points[static_cast<size_t>(i) + 3];
    // At u = 0 the sum reduces to b and at u = 1 to c, so neighbouring segments meet at their
    // shared point.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

}  // namespace GameEngine
