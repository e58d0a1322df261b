#pragma once
// The players of the action maps: the one person playing, and the system player whose pause works in any state.

namespace GameEngine {

struct InputPlayerIds {
    static constexpr int Player1 = 0;
    static constexpr int System = 9999999;
};

}  // namespace GameEngine
