#pragma once
// Scopes the two state enumerations every character carries: what it is doing (movement) and whether it can be
// controlled (condition). The numbers are fixed: the achievement rules and content refer to them.

#include <cstdint>

namespace GameEngine {

class CharacterStates {
public:
    enum class MovementStates : int32_t {
        Null = 0,
        Idle = 1,
        Walking = 2,
        Falling = 3,
        Jumping = 4,
        Pushing = 5,
        Crouching = 6,
        FollowingPath = 7,
    };

    enum class CharacterConditions : int32_t {
        Normal = 0,
        ControlledMovement = 1,
        Frozen = 2,
        Paused = 3,
        Dead = 4,
    };
};

}  // namespace GameEngine
