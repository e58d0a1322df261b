#pragma once
// Registers health, the pushable block and the small abilities (push, pause, gravity, glow, rotation), the key
// holder and the damage settings, with their enumerations, so scenes and templates can name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterLifeTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
