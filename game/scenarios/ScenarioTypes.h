#pragma once
// Registers the scripted scenes (the final level's ending, the credits) under their content names.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterScenarioTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
