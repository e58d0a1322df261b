#include "game/level/LevelTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterLevelTypes(platform::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace GameEngine
