#pragma once
// Turns a checked description into objects in the engine's active scene, inside one creation batch: all objects
// and components exist and every authored field (references included) is set before the first Awake.

#include <filesystem>
#include <vector>

#include "platform/scene/SceneDescription.h"

namespace platform {

class GameObject;
class TypeRegistry;

class SceneBuilder {
public:
    // Returns the created objects in description order. Main thread only.
    static std::vector<GameObject*> Build(const SceneDescription& description, const TypeRegistry& registry,
                                          const std::filesystem::path& contentRoot);
};

}  // namespace platform
