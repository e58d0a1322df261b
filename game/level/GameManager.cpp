/*
 * Holds the game-wide state: lives, points, the pause flag, level entry points and the stored
 * character. Requests arrive by direct call or as bus events, which the OnKelEvent overloads turn
 * into the same pause and points calls. Those calls change the state here and then notify the GUI
 * and level managers, if they exist. Time is stopped and released by sending a TimeScaleEvent, not
 * by setting the scale directly. Bus events are heard only between OnEnable and OnDisable.
 */
#include "game/level/GameManager.h"

#include <algorithm>

#include "game/achievements/AchievementRules.h"
#include "game/core/EventManager.h"
#include "game/core/EventRegister.h"
#include "game/core/FileManager.h"
#include "game/core/events/TimeScaleEvent.h"
#include "game/level/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "platform/input/Mouse.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

void GameManager::Awake() {
    PersistentSingleton<GameManager>::Awake();
    if (!_enabled) return;
    PointsOfEntry.clear();
}

void GameManager::Start() {
    platform::Time::SetTargetFrameRate(Settings.TargetFrameRate());
    // ResetLives returns to these two values, so lives changed before Start count as the initial
    // ones.
    _initialMaximumLives = MaximumLives;
    _initialCurrentLives = CurrentLives;
    // The rules switch themselves off when created; once every persistent manager exists they go on, so they hear
    // "Save" and the level, death and camera notices.
    SwitchOnAchievementRules();
}

void GameManager::OnEnable() {
    // Each event type started here is stopped in OnDisable; a new one needs a line in both.
    EventRegister::KelEventStartListening<GameEvent>(this);
    EventRegister::KelEventStartListening<EngineEvent>(this);
    EventRegister::KelEventStartListening<EnginePointsEvent>(this);
    platform::Mouse::Current().SetCursorVisible(true);
}

void GameManager::OnDisable() {
    EventRegister::KelEventStopListening<GameEvent>(this);
    EventRegister::KelEventStopListening<EngineEvent>(this);
    EventRegister::KelEventStopListening<EnginePointsEvent>(this);
}

// ---- lives and points ----

void GameManager::LoseLife() { CurrentLives -= 1; }

// Capped at the maximum: with 2 of 3 lives, gaining 5 gives 3.
void GameManager::GainLives(int lives) { CurrentLives = std::min(CurrentLives + lives, MaximumLives); }

void GameManager::AddLives(int lives, bool increaseCurrent) {
    // Raises the cap itself, so no clamping is applied. From 2 of 3 lives, adding 1 gives 3 of 4
    // with increaseCurrent, or 2 of 4 without it.
    MaximumLives += lives;
    if (increaseCurrent) CurrentLives += lives;
}

void GameManager::ResetLives() {
    MaximumLives = _initialMaximumLives;
    CurrentLives = _initialCurrentLives;
}

void GameManager::AddPoints(int pointsToAdd) {
    Points += pointsToAdd;
    // The refresh follows the change so that the display can read the new total; with no GUI
    // manager only the total changes.
    if (GUIManager* gui = GUIManager::TryGetInstance()) gui->RefreshPoints();
}

void GameManager::SetPoints(int points) {
    Points = points;
    if (GUIManager* gui = GUIManager::TryGetInstance()) gui->RefreshPoints();
}

// ---- pause ----

bool GameManager::PauseScreenDisagrees(bool showPauseMenu) const {
    // A caller that does not want the menu is not held to the state of the screen.
    if (!showPauseMenu) return false;
    GUIManager* gui = GUIManager::TryGetInstance();
    // A GUI manager without a pause screen never shows one; holding it to the rule would refuse every resume
    // after the first pause and leave the game frozen.
    if (gui == nullptr || !gui->PauseScreen) return false;
    const bool shown = gui->PauseScreen->ActiveSelf();
    // The flag and the screen must match before either changes. If the screen is active while
    // Paused is false, both Pause and UnPause do nothing when the menu is asked for.
    return Paused != shown;
}

void GameManager::Pause(PauseMethods pauseMethod, bool showPauseMenu) {
    if (!CanBePaused) return;
    if (PauseScreenDisagrees(showPauseMenu)) return;
    // Pausing a game whose time already stands still resumes it.
    if (platform::Time::TimeScale() <= 0.0f) {
        UnPause(pauseMethod, true);
        return;
    }
    EventManager::TriggerEvent(TimeScaleEvent(TimeScaleMethods::For, 0.0f, 0.0f, false, 0.0f, true));
    Paused = true;
    // The screen needs both the flag and the PauseMenu method; any other combination stops time
    // without showing it.
    if (showPauseMenu && pauseMethod == PauseMethods::PauseMenu) {
        if (GUIManager* gui = GUIManager::TryGetInstance()) {
            gui->SetPause(true);
            _pauseMenuOpen = true;
        }
    }
    if (LevelManager* level = LevelManager::TryGetInstance()) level->ToggleCharacterPause();
}

void GameManager::UnPause(PauseMethods pauseMethod, bool showPauseMenu) {
    if (!CanBePaused) return;
    if (PauseScreenDisagrees(showPauseMenu)) return;
    EventManager::TriggerEvent(TimeScaleEvent(TimeScaleMethods::Unfreeze, 1.0f, 0.0f, false, 0.0f, false));
    Paused = false;
    if (showPauseMenu && pauseMethod == PauseMethods::PauseMenu) {
        if (GUIManager* gui = GUIManager::TryGetInstance()) {
            gui->SetPause(false);
            _pauseMenuOpen = false;
        }
    }
    if (LevelManager* level = LevelManager::TryGetInstance()) level->ToggleCharacterPause();
}

// ---- saves ----

void GameManager::ResetAllSaves() {
    // Only the saved folders are removed; lives, points and entries held in memory stay as they
    // are.
    FileManager::DeleteSaveFolder("Engine");
    FileManager::DeleteSaveFolder("Achievements");
    FileManager::DeleteSaveFolder("Progress");
}

// ---- points of entry ----

void GameManager::StorePointsOfEntry(const std::string& levelName, int entryIndex,
                                     Character::FacingDirections facing) {
    // Updating a match in place keeps one entry per level: storing index 1 and then 2 for the same
    // name leaves a single entry with 2.
    for (PointsOfEntryStorage& entry : PointsOfEntry) {
        if (entry.LevelName == levelName) {
            entry.PointOfEntryIndex = entryIndex;
            entry.FacingDirection = facing;
            return;
        }
    }
    PointsOfEntry.emplace_back(levelName, entryIndex, facing);
}

// The result points into the PointsOfEntry vector, so use it at once: storing or clearing entries
// can invalidate it. Null means that nothing is stored for the level.
const PointsOfEntryStorage* GameManager::GetPointsOfEntry(const std::string& levelName) const {
    for (const PointsOfEntryStorage& entry : PointsOfEntry)
        if (entry.LevelName == levelName) return &entry;
    return nullptr;
}

void GameManager::ClearPointOfEntry(const std::string& levelName) {
    // A name with no entry leaves the list unchanged.
    std::erase_if(PointsOfEntry, [&](const PointsOfEntryStorage& entry) { return entry.LevelName == levelName; });
}

void GameManager::ClearAllPointsOfEntry() { PointsOfEntry.clear(); }

// ---- stored character ----

void GameManager::StoreSelectedCharacter(const platform::TemplateRef& character) { StoredCharacter = character; }

void GameManager::ClearSelectedCharacter() { StoredCharacter = {}; }

// ---- bus ----

void GameManager::OnKelEvent(GameEvent gameEvent) { (void)gameEvent; }

void GameManager::OnKelEvent(EngineEvent engineEvent) {
    // Any datum other than a boxed bool (a sound record, none) means the pause menu is wanted.
    bool showMenu = true;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. Only an
    // exact bool counts: a boxed false hides the menu, while a boxed int 0 leaves showMenu true.
    if (const bool* flag = std::any_cast<bool>(&engineEvent.EventData)) showMenu = *flag;
    switch (engineEvent.EventType) {
        // Bus requests always use the PauseMenu method, so showMenu alone decides whether the
        // screen is wanted.
        case EngineEventTypes::Pause: Pause(PauseMethods::PauseMenu, showMenu); break;
        case EngineEventTypes::UnPause: UnPause(PauseMethods::PauseMenu, showMenu); break;
        default: break;
    }
}

void GameManager::OnKelEvent(EnginePointsEvent pointsEvent) {
    switch (pointsEvent.PointsMethod) {
        // From 50 points, Add with 10 gives 60, while Set with 10 gives 10.
        case PointsMethods::Add: AddPoints(pointsEvent.Points); break;
        case PointsMethods::Set: SetPoints(pointsEvent.Points); break;
    }
}

}  // namespace GameEngine
