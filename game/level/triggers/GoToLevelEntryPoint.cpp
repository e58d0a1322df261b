#include "game/level/triggers/GoToLevelEntryPoint.h"

#include <string>

#include "game/level/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace GameEngine {

void GoToLevelEntryPoint::GoToNextLevel() {
    // Stored under the scene that will actually load: with a blank LevelName that is the next scene, and an
    // entry stored under "" would never be found there.
    if (GameManager* gameManager = GameManager::TryGetInstance()) {
        // A target that is no scene (the end of the game) loads the start scene instead.
        std::string target = TargetLevelName();
        if (target.empty() || !platform::SceneManager::SceneExists(target)) target = gameManager->StartScene;
        gameManager->StorePointsOfEntry(target, PointOfEntryIndex, FacingDirection);
    } else {
        platform::Log::Warning("GoToLevelEntryPoint '" + GetGameObject().Name() +
                               "': no game manager; the point of entry is not stored");
    }
    FinishLevel::GoToNextLevel();
}

}  // namespace GameEngine
