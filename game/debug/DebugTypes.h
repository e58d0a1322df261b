#pragma once
// Registers the debug components (the on-screen console, the frame-rate display) with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterDebugTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
