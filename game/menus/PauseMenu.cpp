/*
 * Answers the pause page's buttons by passing each request on: resuming raises an engine event,
 * restarting asks the level manager, and the two exits take their scene name from the game manager
 * and go through MenuFlow with the loading screen.
 */
#include "game/menus/PauseMenu.h"

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuFlow.h"

namespace GameEngine {

void PauseMenu::ResumeGame() { EventManager::TriggerEvent(EngineEvent(EngineEventTypes::UnPause)); }

void PauseMenu::SelectLevel() {
    const GameManager* game = GameManager::TryGetInstance();
    MenuFlow::GotoLevel(game ? game->LevelSelectionScene : std::string(), true);
}

void PauseMenu::RestartLevel() {
    // Does nothing where no level manager exists.
    if (LevelManager* level = LevelManager::TryGetInstance()) level->RestartCurrentLevel();
}

void PauseMenu::QuitToMenu() {
    const GameManager* game = GameManager::TryGetInstance();
    MenuFlow::GotoLevel(game ? game->StartScene : std::string(), true);
}

}  // namespace GameEngine
