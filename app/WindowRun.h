#pragma once
// Runs the game in a window: the SDL window and GL renderer, device input and sound output wired into one engine,
// frames until the player closes the window (or --frames runs out), then the screenshot, replay and stats asked for.

#include "app/AppOptions.h"

namespace tesmora::app {

// Returns the process exit code: 0 when the window opened, the scene loaded and every file asked for was written.
int RunWindow(const AppOptions& options);

}  // namespace tesmora::app
