/*
 * Declares the registration entry point; the forward declaration spares includers the registry's
 * header.
 */
#pragma once

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterAchievementTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
