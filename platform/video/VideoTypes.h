#pragma once
// Registers the video components with the type registry (called by RegisterPlatformTypes).

namespace platform {

class TypeRegistry;

void RegisterVideoTypes(TypeRegistry& registry);

}  // namespace platform
