#pragma once
// Fades the screen fader from its current opacity to its authored opacity: the screen goes dark.

namespace GameEngine {

struct FadeInEvent {
    float Duration;   // seconds

    explicit FadeInEvent(float duration) : Duration(duration) {}
};

}  // namespace GameEngine
