#pragma once
// A key or button binding changed. The datum is the input-mapping service's record of the new assignment
// after a remap, and empty after a reset to the defaults.

#include <any>
#include <cstdint>
#include <utility>

namespace GameEngine {

enum class KeybindingEventTypes : int32_t {
    Reassign = 0,
};

struct KeybindingEvent {
    KeybindingEventTypes EventType;
    std::any EventData;

    explicit KeybindingEvent(KeybindingEventTypes eventType, std::any eventData = {})
        : EventType(eventType), EventData(std::move(eventData)) {}
};

}  // namespace GameEngine
