#pragma once
// Fades the screen fader to an opacity over a time; a target of -1 means the fader's own authored opacity.

namespace GameEngine {

struct FadeEvent {
    float Duration;      // seconds
    float TargetAlpha;   // 0..1, or -1 for the fader's authored opacity

    FadeEvent(float duration, float targetAlpha) : Duration(duration), TargetAlpha(targetAlpha) {}
};

}  // namespace GameEngine
