#pragma once
// Registers the camera controller, shake, follow, billboards and clear-sight helpers with the content type registry.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterCameraTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
