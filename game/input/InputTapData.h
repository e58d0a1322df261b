#pragma once
// What a tap listener hears: where the finger lifted and where the tap was measured from.

#include "platform/math/Vector2.h"

namespace GameEngine {

struct InputTapData {
    platform::Vector2 StartPosition;   ///< screen pixels, y up: the touch's latest position
    platform::Vector2 EndPosition;     ///< screen pixels, y up: where it began, or where its swipe was recognised
};

}  // namespace GameEngine
