/*
 * Turns the menu's choices into scene changes: StartGame, LoadLevel and LoadCredits all end in
 * MenuFlow::GotoLevel with a scene name. Quitting goes through FadeAction instead, which starts
 * FadeActionSequence on this component.
 */
#include "game/menus/StartMenu.h"

#include "game/level/GameManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/menus/ApplicationQuit.h"
#include "game/menus/MenuFlow.h"
#include "game/sound/BackgroundMusic.h"

namespace GameEngine {

std::string StartMenu::StartGameScene() {
    ProgressManager* progress = ProgressManager::TryGetInstance();
    const GameManager* game = GameManager::TryGetInstance();
    int wing = -1;
    int scene = -1;
    if (progress) progress->GetLastUnlockedWingAndScene(wing, scene);
    // Both stay -1 without a progress manager, which then counts as a new game. Wing 0 with scene
    // 1 opens the level selection, 0 and 0 the first scene itself; with neither manager the name
    // returned is empty.
    if ((wing > 0 || scene > 0) && game) return game->LevelSelectionScene;
    if (progress && !progress->Wings.empty() && !progress->Wings.front().Scenes.empty())
        return progress->Wings.front().Scenes.front().SceneName;
    return game ? game->StartScene : std::string();
}

void StartMenu::StartGame() { LoadLevel(StartGameScene()); }

void StartMenu::LoadCredits() {
    const GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    // Until the game has its credits scene, the credits lead back to the start.
    MenuFlow::GotoLevel(game->CreditsScene.empty() ? game->StartScene : game->CreditsScene, false);
}

void StartMenu::LoadLevel(const std::string& levelName) { MenuFlow::GotoLevel(levelName, true); }

void StartMenu::QuitGame() {
    float fade = 1.0f;
    // The screen darkens for as long as the music's own fade setting says, or for 1 s when there
    // is no music.
    if (BackgroundMusic* music = BackgroundMusic::TryGetInstance()) {
        fade = music->MusicFadeDuration;
        music->StopBackgroundMusic();
    }
    FadeAction([] { ApplicationQuit::Request(); }, fade);
}

void StartMenu::FadeAction(std::function<void()> action, float fadeDuration) {
    StartSequence(FadeActionSequence(std::move(action), fadeDuration));
}

platform::Sequence StartMenu::FadeActionSequence(std::function<void()> action, float fadeDuration) {
    return MenuFlow::FadeThen(std::move(action), fadeDuration);
}

}  // namespace GameEngine
