#pragma once
// Registers the tutorial views (the hint strip, the tap hint, the swipe tutorial) for content.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterTutorialTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
