#pragma once
// Registers the object pools, the poolable base, the pathed projectile and its spawner so scenes and templates
// can name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterProjectileTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
