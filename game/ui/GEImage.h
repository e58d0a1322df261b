#pragma once
// Image helpers used around characters: Flicker alternates a renderer's material colour between two colours for
// a while, as a hurt character does, and leaves it on the first one.

#include "platform/math/Color.h"
#include "platform/time/Sequence.h"

namespace platform {
class Renderer;
}

namespace GameEngine {

class GEImage {
public:
    GEImage() = delete;

    // A sequence (started by the caller) that shows `flickerColor` and `initialColor` for `flickerSpeed` game
    // seconds each, over and over, until `flickerDuration` game seconds have passed, then sets `initialColor`.
    // Does nothing without a renderer, without a material with a "_Color", or when the two colours are equal.
    static platform::Sequence Flicker(platform::Renderer* renderer, platform::Color initialColor,
                                      platform::Color flickerColor, float flickerSpeed, float flickerDuration);
};

}  // namespace GameEngine
