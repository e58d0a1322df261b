#include "game/menus/MenuFlow.h"

#include "game/level/LevelManager.h"
#include "game/level/LoadingSceneManager.h"

namespace GameEngine {

void MenuFlow::GotoLevel(const std::string& sceneName, bool showLoadingScene) {
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        level->GotoLevel(sceneName, showLoadingScene);
        return;
    }
    if (showLoadingScene)
        LoadingSceneManager::LoadScene(sceneName);
    else
        LoadingSceneManager::LoadSceneWithoutLoadingScreen(sceneName);
}

}  // namespace GameEngine
