#pragma once
// Registers trigger zones, doors, level exits, level select areas and the button-activation ability with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterTriggerTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
