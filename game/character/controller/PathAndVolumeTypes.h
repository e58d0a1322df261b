#pragma once
// Registers the path movers, the path, the surface modifier, the physics volumes and the rotation stabilizer
// (with their structs and enumerations) so scenes and templates can name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterPathAndVolumeTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
