#pragma once
// Asks the time manager to change the game time scale; what each method and property means is the time
// manager's business. Built flat from the method and the five property fields.

#include <cstdint>

namespace GameEngine {

enum class TimeScaleMethods : int32_t {
    Set = 0,
    For = 1,
    Reset = 2,
    Unfreeze = 3,
};

struct TimeScaleProperties {
    float TimeScale = 1.0f;   ///< game time per real second wanted; 0 stops the game clock
    float Duration = 0.0f;    ///< real seconds the entry lasts before the time manager drops it (unless Infinite)
    bool Lerp = false;        ///< move towards TimeScale gradually instead of jumping to it
    float LerpSpeed = 0.0f;   ///< interpolation factor per real second when Lerp is set; 0 never moves
    bool Infinite = false;    ///< keep the entry until an Unfreeze removes it, ignoring Duration
};

struct TimeScaleEvent {
    TimeScaleMethods TimeScaleMethod;
    TimeScaleProperties TimeScaleProperty;

    TimeScaleEvent(TimeScaleMethods timeScaleMethod, float timeScale, float duration, bool lerp, float lerpSpeed,
                   bool infinite)
        : TimeScaleMethod(timeScaleMethod), TimeScaleProperty{timeScale, duration, lerp, lerpSpeed, infinite} {}
};

}  // namespace GameEngine
