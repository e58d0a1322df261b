/*
 * Hands a scene change to the level manager where one exists and otherwise to the loading scene
 * manager, and pairs a fade with an action that follows it.
 */
#include "game/menus/MenuFlow.h"

#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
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

// `action` is taken by value, so the coroutine keeps its own copy across the wait.
platform::Sequence MenuFlow::FadeThen(std::function<void()> action, float fadeDuration) {
    EventManager::TriggerEvent(FadeInEvent(fadeDuration));
    co_await platform::WaitForSeconds(fadeDuration);
    if (action) action();
}

}  // namespace GameEngine
