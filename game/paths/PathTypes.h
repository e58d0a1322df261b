#pragma once
// Registers the paths, the path renderer, the pathed mover (with their structs and enumerations) and the check
// `tesmora check` runs on every scene's paths.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterPathTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
