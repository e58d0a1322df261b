#pragma once
// Registers the settings manager, so that the persistent managers can carry it and content can call its setters.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterSettingsTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
