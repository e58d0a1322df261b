#pragma once
// Registers the screen fader, the GUI manager and the touch-scheme enumerations so scenes and templates can
// name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterUITypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
