#pragma once
// A named request or notice on the bus. The game raises "Save" before a level is left or restarted and "Load" once a
// level has started. Nothing acts on either yet: "Save" is meant for the achievement rules (which write their file
// on it) and they do not exist; progress is written on `LevelComplete`, not on "Save". Replays record both.

#include <string>
#include <utility>

namespace GameEngine {

struct GameEvent {
    std::string EventName;

    explicit GameEvent(std::string eventName) : EventName(std::move(eventName)) {}
};

}  // namespace GameEngine
