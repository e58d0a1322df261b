#pragma once
// Registers the input manager, the touch bridge, their enumerations and the key binding resources with the content
// type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterInputTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
