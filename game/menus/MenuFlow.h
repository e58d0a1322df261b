#pragma once
// Scene changes asked for by menus. In a level they go through the level manager (which saves, fades and
// unpauses); a menu scene has none, so there the loading scene manager is asked directly.

#include <string>

namespace GameEngine {

class MenuFlow {
public:
    MenuFlow() = delete;
    static void GotoLevel(const std::string& sceneName, bool showLoadingScene);
};

}  // namespace GameEngine
