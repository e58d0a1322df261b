#pragma once
// How a pause is asked for: with the pause menu, or a bare stop of game time.

#include <cstdint>

namespace GameEngine {

enum class PauseMethods : int32_t {
    PauseMenu = 0,
    NoPauseMenu = 1,
};

}  // namespace GameEngine
