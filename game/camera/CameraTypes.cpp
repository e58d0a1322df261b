#include "game/camera/CameraTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterCameraTypes(platform::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace GameEngine
