#pragma once
// The game's authored settings asset: the frame rate the game asks the platform for. Held by value in the game
// manager (content authors it as a nested record of the manager).

#include <cstdint>

namespace GameEngine {

class GameSetting {
public:
    int32_t TargetMobileFrameRate = 30;  ///< frames per second asked for on start; -1 for as fast as possible

    int32_t TargetFrameRate() const { return TargetMobileFrameRate; }
};

}  // namespace GameEngine
