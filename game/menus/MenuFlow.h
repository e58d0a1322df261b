#pragma once
// Scene changes asked for by menus. In a level they go through the level manager (which saves, fades and
// unpauses); a menu scene has none, so there the loading scene manager is asked directly.

#include <functional>
#include <string>

#include "platform/time/Sequence.h"

namespace GameEngine {

class MenuFlow {
public:
    MenuFlow() = delete;
    static void GotoLevel(const std::string& sceneName, bool showLoadingScene);
    // Darkens the screen over `fadeDuration` s (the fader hears FadeInEvent); the sequence that waits that long in
    // game time and runs the action, for the caller to start on itself.
    static platform::Sequence FadeThen(std::function<void()> action, float fadeDuration);
};

}  // namespace GameEngine
