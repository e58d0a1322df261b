#pragma once
// The pause screen's menu in a level: resume (the game manager unpauses and hides the pause screen), restart the
// level, go to the level selection, or quit to the start scene. Its cancel action is usually ResumeGame.

#include "game/menus/EventSystemNavigationMenu.h"

namespace GameEngine {

class PauseMenu : public EventSystemNavigationMenu {
public:
    std::string TypeName() const override { return "PauseMenu"; }

    virtual void ResumeGame();
    virtual void SelectLevel();
    virtual void RestartLevel();
    virtual void QuitToMenu();
};

}  // namespace GameEngine
