#pragma once
// Movement started or stopped.

#include <cstdint>

namespace GameEngine {

enum class MovementEventTypes : int32_t {
    Moving = 0,
    Idle = 1,
};

struct MovementEvent {
    MovementEventTypes EventType;

    explicit MovementEvent(MovementEventTypes eventType) : EventType(eventType) {}
};

}  // namespace GameEngine
