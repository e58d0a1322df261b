#include "game/level/triggers/FinishLevel.h"

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/LevelManager.h"
#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"

namespace GameEngine {

namespace {
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }
}  // namespace

void FinishLevel::TriggerEnterAction() {
    if (!CheckNumberOfUses()) return;
    // One use is one activation: the base enter action would check the uses again and count this use twice.
    ZoneActivated();
    if (!LevelEndSfx.IsEmpty()) PlaySfxAt(LevelEndSfx, GetTransform().Position(), LevelEndSfxVolume);
    GoToNextLevel();
}

std::string FinishLevel::TargetLevelName() const {
    if (!IsBlank(LevelName)) return LevelName;
    LevelManager* levelManager = LevelManager::TryGetInstance();
    return levelManager ? levelManager->GetNextLevelName() : std::string();
}

void FinishLevel::GoToNextLevel() {
    // The progress manager hears LevelComplete first, so the next scene is unlocked before the save.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelComplete));
    EventManager::TriggerEvent(GameEvent("Save"));
    LevelManager* levelManager = LevelManager::TryGetInstance();
    if (!levelManager) {
        platform::Log::Error("FinishLevel '" + GetGameObject().Name() +
                             "': no level manager in the scene; the level exit leads nowhere");
        return;
    }
    levelManager->GotoLevel(TargetLevelName(), true);
}

}  // namespace GameEngine
