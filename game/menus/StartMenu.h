#pragma once
// The start menu's main page: start or continue (a new game goes straight into the first scene of the first
// wing, a game past it opens the level selection), the credits, a level by name, and quitting after the screen
// and the music have faded.

#include <functional>
#include <string>

#include "game/menus/EventSystemNavigationMenu.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class StartMenu : public EventSystemNavigationMenu {
public:
    std::string TypeName() const override { return "StartMenu"; }

    virtual void StartGame();
    virtual void LoadCredits();
    virtual void LoadLevel(const std::string& levelName);
    virtual void QuitGame();
    // Darkens the screen over `fadeDuration` s, then (in game time) runs the action.
    virtual void FadeAction(std::function<void()> action, float fadeDuration);
    virtual platform::Sequence FadeActionSequence(std::function<void()> action, float fadeDuration);

    // The scene StartGame goes to with the progress as it stands.
    static std::string StartGameScene();
};

}  // namespace GameEngine
