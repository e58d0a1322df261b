#pragma once
// Marker that every bus listener derives from; the bus stores and compares listeners by this identity.
// `EventListener<T>` inherits it virtually, so a component that hears several record types is one listener object
// (one identity) however many types it implements.

namespace GameEngine {

class EventListenerBase {
public:
    virtual ~EventListenerBase() = default;

protected:
    EventListenerBase() = default;
    EventListenerBase(const EventListenerBase&) = default;
    EventListenerBase& operator=(const EventListenerBase&) = default;
};

}  // namespace GameEngine
