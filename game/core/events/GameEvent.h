#pragma once
// A named request or notice on the bus, such as "Save" (write the achievements file now) or "Load".

#include <string>
#include <utility>

namespace GameEngine {

struct GameEvent {
    std::string EventName;

    explicit GameEvent(std::string eventName) : EventName(std::move(eventName)) {}
};

}  // namespace GameEngine
