#pragma once
// Registers the character controller, its parameters record and its enumeration so scenes and templates can
// name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterControllerTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
