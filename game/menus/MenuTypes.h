#pragma once
// Registers the menu components (navigator, pages, splash, progress displays) under their content names.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterMenuTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
