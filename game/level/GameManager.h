#pragma once
// The run-long manager: the names of the special scenes, the lives and points of the run, the paused state, the
// stored points of entry and an optional stored player template. Pauses and resumes the game in answer to
// Pause/UnPause notices; survives scene loads and saves nothing to disk.

#include <cstdint>
#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/core/EventListener.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/GameSetting.h"
#include "game/level/PauseMethods.h"
#include "game/level/progress/PointsOfEntryStorage.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

class GameManager : public PersistentSingleton<GameManager>,
                    public EventListener<GameEvent>,
                    public EventListener<EngineEvent>,
                    public EventListener<EnginePointsEvent> {
public:
    // Authored.
    GameSetting Settings;                 ///< the game's settings (target frame rate), authored inline
    int32_t MaximumLives = 0;             ///< lives of a run; 0 or less turns lives off
    int32_t CurrentLives = 0;             ///< lives left
    std::string StartScene;               ///< start menu; also where an unknown or missing scene name leads
    std::string LevelSelectionScene;      ///< level selection scene
    std::string CreditsScene;             ///< loaded on game over
    std::string LoadingScene;             ///< hosts the loading screen

    // Run-time state.
    int32_t Points = 0;                   ///< points of the run
    bool Paused = false;                  ///< the game's single paused flag
    bool CanBePaused = true;              ///< while false, Pause and UnPause do nothing
    platform::TemplateRef StoredCharacter;  ///< player template levels use instead of their own; empty = none
    std::vector<PointsOfEntryStorage> PointsOfEntry;  ///< one entry per level name at most

    GameManager() = default;

    std::string TypeName() const override { return "GameManager"; }

    virtual void LoseLife();
    // Adds lives, never above MaximumLives.
    virtual void GainLives(int lives);
    // Raises MaximumLives; with increaseCurrent, CurrentLives too (no cap).
    virtual void AddLives(int lives, bool increaseCurrent);
    // Both counts back to the values authored when the manager started.
    virtual void ResetLives();
    virtual void AddPoints(int pointsToAdd);
    virtual void SetPoints(int points);
    virtual void Pause(PauseMethods pauseMethod, bool showPauseMenu);
    virtual void UnPause(PauseMethods pauseMethod, bool showPauseMenu);
    // Deletes the "Engine", "Achievements" and "Progress" save folders.
    virtual void ResetAllSaves();

    // Replaces the entry of that level (exact name) or appends one.
    void StorePointsOfEntry(const std::string& levelName, int entryIndex, Character::FacingDirections facing);
    // The entry of that level, or nullptr. Valid until the list next changes.
    const PointsOfEntryStorage* GetPointsOfEntry(const std::string& levelName) const;
    void ClearPointOfEntry(const std::string& levelName);
    void ClearAllPointsOfEntry();

    void StoreSelectedCharacter(const platform::TemplateRef& character);
    void ClearSelectedCharacter();

    void OnKelEvent(GameEvent gameEvent) override;
    void OnKelEvent(EngineEvent engineEvent) override;
    void OnKelEvent(EnginePointsEvent pointsEvent) override;

    // Whether this manager opened the pause screen.
    bool PauseMenuOpen() const { return _pauseMenuOpen; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The pause screen's visibility must agree with Paused, so a duplicate request neither opens a second pause
    // screen nor closes one that is not open.
    bool PauseScreenDisagrees(bool showPauseMenu) const;

    bool _pauseMenuOpen = false;
    int32_t _initialMaximumLives = 0;
    int32_t _initialCurrentLives = 0;
};

}  // namespace GameEngine
