#pragma once
// Registers the character, the ability base, the movement ability and the character registry (with their
// enumerations) so scenes and templates can name them.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterAbilityTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
