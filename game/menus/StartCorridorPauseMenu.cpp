#include "game/menus/StartCorridorPauseMenu.h"

#include "game/level/progress/ProgressManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace GameEngine {

// The pause screen is one template in every level; only in the corridor, the first scene of the game, does the
// element wait for the next scene to open (elsewhere the level selection is always offered).
void StartCorridorPauseMenu::Start() {
    ProgressManager* progress = ProgressManager::TryGetInstance();
    if (!progress || progress->Wings.empty() || progress->Wings.front().Scenes.empty()) return;
    if (platform::SceneManager::ActiveSceneName() != progress->Wings.front().Scenes.front().SceneName) return;
    const ProgressScene* next = progress ? progress->GetNextScene() : nullptr;
    if (next && !next->LevelUnlocked) GetGameObject().SetActive(false);
}

}  // namespace GameEngine
