#pragma once
// Registers dialogue zones, the speech box and the dialogue records with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterDialogueTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
