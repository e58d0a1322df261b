#pragma once
// Level-flow notices (level start and end, death, respawn, pause, scenarios, input on/off). The datum is
// empty except where a notice carries one, e.g. the sound settings of a level change's UnPause or a boxed bool
// that says whether a pause shows its menu.

#include <any>
#include <cstdint>
#include <utility>

namespace GameEngine {

// The numbers are fixed: content and the achievement rules refer to them.
enum class EngineEventTypes : int32_t {
    LevelStart = 0,
    LevelComplete = 1,
    LevelEnd = 2,
    Pause = 3,
    UnPause = 4,
    PlayerDeath = 5,
    Respawn = 6,
    Restart = 7,
    GameOver = 8,
    GameEnded = 9,
    ScenarioStarted = 10,
    ScenarioEnded = 11,
    InputEnabled = 12,
    InputDisabled = 13,
};

struct EngineEvent {
    EngineEventTypes EventType;
    std::any EventData;

    explicit EngineEvent(EngineEventTypes eventType, std::any eventData = {})
        : EventType(eventType), EventData(std::move(eventData)) {}
};

}  // namespace GameEngine
