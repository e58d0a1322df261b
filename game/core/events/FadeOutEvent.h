#pragma once
// Sets the screen fader to its authored opacity at once, then fades it to fully transparent: the screen clears.

namespace GameEngine {

struct FadeOutEvent {
    float Duration;   // seconds

    explicit FadeOutEvent(float duration) : Duration(duration) {}
};

}  // namespace GameEngine
