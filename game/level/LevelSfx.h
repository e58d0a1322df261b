#pragma once
// The one place level components ask for a sound effect at a spot in the world. Until the game has a sound
// manager this plays nothing; that manager will fill it in.

#include "platform/math/Vector3.h"
#include "platform/scene/AssetPath.h"

namespace GameEngine {

// Plays `clip` once at `position` at `volume` (0..1); nothing for an empty clip.
void PlaySfxAt(const platform::AssetPath& clip, platform::Vector3 position, float volume);

}  // namespace GameEngine
