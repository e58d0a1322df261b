#pragma once
// Registers the progress, radial and health bars, the ammunition display and the animation and platform helpers
// so scenes and templates can name them. Called by RegisterUITypes.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterBarTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
