#pragma once
// The language a run is played in when the command line or a replay names one; otherwise the game takes the
// device's language (or the source's first) as it starts.

#include <string>

namespace tesmora::app {

// Forces the game's language to the member named `name` ("Turkish"); an empty or unknown name forces nothing.
void ApplyRunLanguage(const std::string& name);

}  // namespace tesmora::app
