#pragma once
// Registers the settings manager, so that the persistent managers can carry it and content can call its setters,
// and the key-binding displays of the option pages and hints.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterSettingsTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
