#pragma once
// Registers the progress manager and its wing and scene records with the content type registry, so a scene can
// carry the manager (with its own slot count or list) and bind menu buttons to its slot operations.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterProgressTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
