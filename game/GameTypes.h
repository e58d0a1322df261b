#pragma once
// Registers every game component, struct and enumeration with the content type registry, so scenes and
// templates can name them. Called once at start-up (and by tests that load content) after the platform types.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterGameTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
