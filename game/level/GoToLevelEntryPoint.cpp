#include "game/level/GoToLevelEntryPoint.h"

#include "game/level/GameManager.h"
#include "platform/log/Log.h"

namespace GameEngine {

void GoToLevelEntryPoint::GoToNextLevel() {
    // Stored under the scene that will actually load: with a blank LevelName that is the next scene, and an
    // entry stored under "" would never be found there.
    if (GameManager* gameManager = GameManager::TryGetInstance())
        gameManager->StorePointsOfEntry(TargetLevelName(), PointOfEntryIndex, FacingDirection);
    else
        platform::Log::Warning("GoToLevelEntryPoint '" + GetGameObject().Name() +
                               "': no game manager; the point of entry is not stored");
    FinishLevel::GoToNextLevel();
}

}  // namespace GameEngine
