#pragma once
// Registers the level manager, checkpoints, auto-respawn and kill-on-touch with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterLevelTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
