#pragma once
// The registry of every path of the loaded scenes by name, and the Catmull-Rom evaluation the path renderer draws
// curves with. As a component (one per level) it sets up the tween service when created and empties the registry
// when destroyed.

#include <map>
#include <span>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class RoutePathManager;

class RouteWaypointManager : public platform::Component {
public:
    // Path name to its manager. Destroyed paths stay until the next registration cleans them out.
    static std::map<std::string, platform::Ref<RoutePathManager>> Paths;

    void Awake() override;
    void OnDestroy() override;

    // Registers the path manager on `path` (or its children) under the object's name without "(Clone)"; a name
    // taken gets the first free "#n" suffix and the object is renamed to it.
    static void AddPath(platform::GameObject& path);
    // Forgets paths whose manager was destroyed.
    static void CleanUp();
    // The registered path by name, or none.
    static RoutePathManager* Find(const std::string& name);
    // The Catmull-Rom curve through points[1 .. n-2] (the ends are control points only), t from 0 to 1 over
    // the whole of it. Fewer than 4 points give the first real point (none: zero); t is clamped to 0..1.
    static platform::Vector3 GetPoint(std::span<const platform::Vector3> points, float t);
};

}  // namespace GameEngine
