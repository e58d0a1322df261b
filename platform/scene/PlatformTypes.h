#pragma once
// Registers the platform's own component types, their fields and operations, and the operations content may
// bind on GameObject itself. The app calls it (then the game's registration) before loading anything.

namespace platform {

class TypeRegistry;

void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace platform
