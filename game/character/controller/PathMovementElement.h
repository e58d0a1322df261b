#pragma once
// One point of a travelled path and the two choices that say how a list of them is walked. Points are
// relative to the mover's original position, so a platform authored anywhere keeps its path shape.

#include <cstdint>

#include "platform/math/Vector3.h"

namespace GameEngine {

// What happens at the ends of the list.
enum class CycleOptions : int32_t {
    BackAndForth = 0,  ///< walk to the last point, then back to the first, and so on
    Loop = 1,          ///< after the last point go on with the first
    OnlyOnce = 2,      ///< stop for good at the last point
};

// The initial walking direction through the list.
enum class MovementDirection : int32_t {
    Ascending = 0,   ///< towards higher indices
    Descending = 1,  ///< towards lower indices
};

struct PathMovementElement {
    /// World units, relative to the mover's original position.
    platform::Vector3 PathElementPosition;
    /// s to wait on arrival at this point before heading to the next.
    float Delay = 0.0f;
};

}  // namespace GameEngine
