#pragma once
// Runs a scene without a window: a fixed 1/60 s step for a set number of frames, then a one-line summary. With a
// replay, the replay's saved state (if any) is copied into the data folder before the scene loads.

#include "app/AppOptions.h"

namespace tesmora::app {

// Returns the process exit code: 0 when the scene loaded and ran.
int RunHeadless(const AppOptions& options);

}  // namespace tesmora::app
