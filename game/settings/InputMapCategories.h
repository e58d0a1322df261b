#pragma once
// The map categories of the action maps: the game's own actions, the system player's, and the menus'.

namespace GameEngine {

struct InputMapCategories {
    static constexpr int Default = 0;
    static constexpr int System = 1;
    static constexpr int UI = 2;
};

}  // namespace GameEngine
