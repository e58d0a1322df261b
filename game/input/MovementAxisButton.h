#pragma once
// The four directions of the touch arrows and of a swipe. The input manager keeps the ones held in the order they
// were pressed, so the arrows scheme can move along the newest one only.

#include <cstdint>

namespace GameEngine {

// Member numbers are fixed: content and the on-screen controls name them.
enum class MovementAxisButton : int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

}  // namespace GameEngine
