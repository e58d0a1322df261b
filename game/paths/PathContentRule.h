#pragma once
// What `tesmora check` holds a scene's paths to, beyond each field's own type: a mover's pathName names a path of
// the scene, a path has at least 2 waypoints, and a Bezier point's handles are its waypoint's first two children
// (in that order), which is how the path is built at run time.

#include <string>
#include <vector>

namespace platform {
struct SceneDescription;
}

namespace GameEngine {

void CheckScenePaths(const platform::SceneDescription& scene, std::vector<std::string>& errors);

}  // namespace GameEngine
