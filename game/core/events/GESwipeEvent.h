#pragma once
// A swipe recognised on a swipe zone: its main direction, its angle and length, and where it began and ended.

#include <cstdint>

#include "platform/math/Vector2.h"

namespace GameEngine {

enum class GEPossibleSwipeDirections : int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

struct GESwipeEvent {
    GEPossibleSwipeDirections SwipeDirection;
    float SwipeAngle;    // degrees
    float SwipeLength;   // pixels
    platform::Vector2 SwipeOrigin;
    platform::Vector2 SwipeDestination;

    GESwipeEvent(GEPossibleSwipeDirections swipeDirection, float swipeAngle, float swipeLength,
                 platform::Vector2 swipeOrigin, platform::Vector2 swipeDestination)
        : SwipeDirection(swipeDirection),
          SwipeAngle(swipeAngle),
          SwipeLength(swipeLength),
          SwipeOrigin(swipeOrigin),
          SwipeDestination(swipeDestination) {}
};

}  // namespace GameEngine
