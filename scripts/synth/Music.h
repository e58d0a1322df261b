#pragma once
// The game's music, stereo loops under Audio/Music/: the menus, each wing, the final level and the credits.

#include <vector>

#include "scripts/synth/Sound.h"

namespace synth {

std::vector<Sound> RenderMusic();

}  // namespace synth
