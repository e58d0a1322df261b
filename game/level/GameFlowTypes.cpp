#include "game/level/GameFlowTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterGameFlowTypes(platform::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace GameEngine
