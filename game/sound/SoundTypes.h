#pragma once
// Registers the sound manager, the effect player and the background music with its scene table, so that the
// persistent managers can carry them and content can set their switches, delays and clips.

namespace platform {
class TypeRegistry;
}

namespace GameEngine {

void RegisterSoundTypes(platform::TypeRegistry& registry);

}  // namespace GameEngine
