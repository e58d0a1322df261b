#include "scripts/synth/Music.h"

namespace synth {

std::vector<Sound> RenderMusic() { return {}; }

}  // namespace synth
