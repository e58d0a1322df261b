#pragma once
// What a swipe listener hears: where the finger is now, where its touch began, and the main direction it went.

#include "game/input/MovementAxisButton.h"
#include "platform/math/Vector2.h"

namespace GameEngine {

struct InputSwipeData {
    platform::Vector2 StartPosition;                            ///< screen pixels, y up: the touch's latest position
    platform::Vector2 EndPosition;                              ///< screen pixels, y up: where the touch began
    MovementAxisButton Direction = MovementAxisButton::Left;   ///< the axis moved along most, and its sign
};

}  // namespace GameEngine
