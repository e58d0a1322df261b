/*
 * Leaves the registry it is given unchanged, registering no types.
 */
#include "game/level/TriggerTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterTriggerTypes(platform::TypeRegistry& registry) {
    (void)registry;
}

}  // namespace GameEngine
