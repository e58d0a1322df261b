/*
 * Overwrites the exit's LevelName once, when the scene starts. The exit reads that name only when
 * it is used, so the change takes effect on the way out.
 */
#include "game/level/triggers/FinishLevelCreditsCondition.h"

#include "game/level/triggers/FinishLevel.h"
#include "game/level/GameManager.h"
#include "game/level/progress/ProgressManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace GameEngine {

void FinishLevelCreditsCondition::Start() {
    FinishLevel* exit = GetComponent<FinishLevel>();
    if (!exit) {
        platform::Log::Error("FinishLevelCreditsCondition '" + GetGameObject().Name() +
                             "': expected a FinishLevel on the same object; nothing is changed");
        return;
    }
    ProgressManager* progress = ProgressManager::TryGetInstance();
    GameManager* gameManager = GameManager::TryGetInstance();
    // With either manager absent the exit silently keeps its authored target, as it does when the
    // progress list returns no scene.
    if (!progress || !gameManager) return;
    const ProgressScene* scene = progress->GetScene(platform::SceneManager::ActiveSceneName());
    // Only the first completion goes to the credits; afterwards the exit keeps its own target.
    if (scene && !scene->LevelCompleted) exit->LevelName = gameManager->CreditsScene;
}

}  // namespace GameEngine
