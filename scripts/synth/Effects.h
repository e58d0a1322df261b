#pragma once
// The game's sound effects, mono, each under Audio/Sfx/ by the name the game asks for.

#include <vector>

#include "scripts/synth/Sound.h"

namespace synth {

std::vector<Sound> RenderEffects();

}  // namespace synth
