/*
 * ConsoleHelper is registered by name alone, while GEFPSCounter also exposes UpdateInterval, so
 * content can set how often the rate refreshes.
 */
#include "game/debug/DebugTypes.h"

#include "game/debug/ConsoleHelper.h"
#include "game/debug/GEFPSCounter.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterDebugTypes(platform::TypeRegistry& registry) {
    registry.Register<ConsoleHelper>("ConsoleHelper");
    registry.Register<GEFPSCounter>("GEFPSCounter").Field("UpdateInterval", &GEFPSCounter::UpdateInterval);
}

}  // namespace GameEngine
