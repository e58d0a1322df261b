#pragma once
// Registers the game manager, the loading screen, the game setting and the time manager with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterGameFlowTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
