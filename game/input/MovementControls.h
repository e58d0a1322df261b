#pragma once
// The touch movement schemes and where the movement control sits on screen. The settings store them by member
// name, the GUI manager shows the matching control group, and the input manager reads movement through them.

#include <cstdint>

namespace GameEngine {

// Which on-screen control moves the character. Member numbers are fixed: settings files name them, but code
// and older saves may hold the numbers.
enum class MovementControls : int32_t {
    Joystick = 0,   ///< a virtual stick
    Arrows = 1,     ///< a four-arrow pad, one axis at a time
};

// Where the movement control sits. The joystick has no mixed layout of its own and uses the right-hand one.
enum class MovementControlsPosition : int32_t {
    Mixed = 0,   ///< arrows split between both sides of the screen
    Right = 1,
    Left = 2,
};

}  // namespace GameEngine
