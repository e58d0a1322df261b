#pragma once
// Named eases for tweens: a map of the elapsed share of a tween (0..1) to the share of the way covered. Each
// family (sine, quad, cubic, quart, quint, expo, circ, back, elastic, bounce) comes in, out and in-out. Every
// ease gives 0 at 0 and 1 at 1; back and elastic overshoot in between, so a path tween may run a little past its
// ends (the path holds its end points there).

#include <string_view>

namespace platform {

enum class Ease {
    Unset,  ///< no named ease: the tween follows its keyframed curve
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased share for t in 0..1 (t outside is clamped). Unset reads as Linear.
float EaseValue(Ease ease, float t);

// "InOutSine" and so on; "Unset" for the unset value.
std::string_view EaseName(Ease ease);

}  // namespace platform
