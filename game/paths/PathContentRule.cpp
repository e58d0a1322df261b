/*
 * Checks the paths of a scene from its description alone, without building any object.
 * CheckScenePaths first indexes the parents' children and the names of all paths, then walks every
 * component once more and adds one line to `errors` for each breach, placed by Where. Object
 * references go through Resolve before they are compared, since ids written in a template differ
 * from those of its copies.
 */
#include "game/paths/PathContentRule.h"

#include <map>

#include "game/paths/RouteBezierPathManager.h"
#include "game/paths/RoutePathManager.h"
#include "game/paths/RoutePathedMovement.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {

// Null when the description has no such field, which callers must expect. The pointer leads into
// the component's own field list, so it is good only as long as the description is.
const platform::AuthoredField* FieldOf(const platform::ComponentDescription& c, const char* name) {
    for (const auto& f : c.Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

// An object id as the description holds it: a reference written inside a template copy is the copy's own.
std::string Resolve(const platform::AuthoredField& field, const std::string& id) {
    // Remaps are applied in list order, each to the result of the one before, so their order
    // matters.
    std::string resolved = id;
    if (field.Origin)
        for (const auto& remap : field.Origin->Remaps) resolved = remap->Apply(resolved);
    return resolved;
}

// Reads c.Type without a check, so call it only for a component whose type is known.
std::string Where(const platform::SceneDescription& scene, const platform::ObjectDescription& o,
                  const platform::ComponentDescription& c, const char* field) {
    return scene.File + ": object '" + o.Label + "' component '" + c.Type->Name() + "' field '" + field + "'";
}

// Drops every "(Clone)", not just one at the end: "Path(Clone)(Clone)" becomes "Path".
std::string WithoutClone(std::string name) {
    static constexpr std::string_view Clone = "(Clone)";
    for (size_t at = name.find(Clone); at != std::string::npos; at = name.find(Clone)) name.erase(at, Clone.size());
    return name;
}

}  // namespace

void CheckScenePaths(const platform::SceneDescription& scene, std::vector<std::string>& errors) {
    std::map<std::string, const platform::ObjectDescription*> byId;
    // Children are listed in the order the scene lists its objects; the handle check below depends
    // on that order.
    std::map<std::string, std::vector<std::string>> children;
    for (const auto& o : scene.Objects) {
        byId[o.Id] = &o;
        if (!o.ParentId.empty()) children[o.ParentId].push_back(o.Id);
    }
    // Gathered in a pass of its own so that a mover may stand before its path in the scene.
    std::map<std::string, bool> pathNames;
    for (const auto& o : scene.Objects)
        for (const auto& c : o.Components)
            if (c.Type && c.Type->DerivesFrom<RoutePathManager>()) pathNames[WithoutClone(o.Name)] = true;

    for (const auto& o : scene.Objects)
        for (const auto& c : o.Components) {
            if (!c.Type) continue;
            if (c.Type->DerivesFrom<RoutePathedMovement>()) {
                // A missing, empty or non-text pathName is passed over; only a name that matches
                // no path is an error.
                const platform::AuthoredField* name = FieldOf(c, "pathName");
                if (name && name->Value.is_string() && !name->Value.get<std::string>().empty() &&
                    !pathNames.count(name->Value.get<std::string>()))
                    errors.push_back(Where(scene, o, c, "pathName") +
                                     ": expected the name of a path in the scene, got \"" +
                                     name->Value.get<std::string>() + "\"; the mover does not move");
                continue;
            }
            if (!c.Type->DerivesFrom<RoutePathManager>()) continue;
            const bool bezier = c.Type->DerivesFrom<RouteBezierPathManager>();
            const char* listName = bezier ? "bPoints" : "waypoints";
            const platform::AuthoredField* list = FieldOf(c, listName);
            // A missing list, or a value that is not a list, counts as 0 waypoints and is reported
            // as such.
            const size_t count = list && list->Value.is_array() ? list->Value.size() : 0;
            if (count < 2)
                errors.push_back(Where(scene, o, c, listName) + ": expected at least 2 waypoints, got " +
                                 std::to_string(count) + "; the path moves nothing and draws nothing");
            // A Bezier path with a single point still goes on to the handle check, so it can give
            // two errors.
            if (!bezier || !list || !list->Value.is_array()) continue;
            for (size_t i = 0; i < count; ++i) {
                const auto& point = list->Value[i];
                if (!point.is_object() || !point.contains("wp") || !point["wp"].is_string()) continue;
                const std::string wp = Resolve(*list, point["wp"].get<std::string>());
                const auto& kids = children[wp];
                // The order counts: with children a and b, cp must be a, b; b, a fails, and so
                // does a third handle. The size tests come first because the later terms index
                // both lists. A waypoint without children has an empty list here and fails too.
                const bool handles = point.contains("cp") && point["cp"].is_array() && point["cp"].size() == 2 &&
                                     point["cp"][0].is_string() && point["cp"][1].is_string() && kids.size() >= 2 &&
                                     Resolve(*list, point["cp"][0].get<std::string>()) == kids[0] &&
                                     Resolve(*list, point["cp"][1].get<std::string>()) == kids[1];
                if (!handles)
                    errors.push_back(Where(scene, o, c, listName) + "[" + std::to_string(i) +
                                     "]: expected handles cp that are the first two children of '" + wp +
                                     "' (in and out); the curve would not follow its waypoint");
            }
        }
}

}  // namespace GameEngine
