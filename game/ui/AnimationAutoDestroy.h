#pragma once
// Removes a one-shot effect object once its animation has played: the length of the state playing on its
// animator when it starts, plus DestroyDelay. An effect without an animation to measure goes after DestroyDelay
// alone, with one warning per effect name, so a content slip neither leaks effects nor floods the log.

#include <string>

#include "platform/object/Component.h"

namespace GameEngine {

class AnimationAutoDestroy : public platform::Component {
public:
    float DestroyDelay = 0.1f;   ///< s of game time after the animation's end

    std::string TypeName() const override { return "AnimationAutoDestroy"; }

    void Start() override;

    // s of game time from Start until the object goes; known once started.
    float Lifetime() const { return _lifetime; }

private:
    float _lifetime = 0.0f;
};

}  // namespace GameEngine
