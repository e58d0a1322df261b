#pragma once
// Shorthands a listener calls on itself when it is enabled and disabled:
// `EventRegister::KelEventStartListening<EngineEvent>(this);` in OnEnable, the Stop form in OnDisable.

#include "game/core/EventManager.h"

namespace GameEngine {

class EventRegister {
public:
    EventRegister() = delete;

    template <class T>
    static void KelEventStartListening(EventListener<T>& caller) {
        EventManager::AddListener<T>(caller);
    }
    template <class T>
    static void KelEventStartListening(EventListener<T>* caller) {
        EventManager::AddListener<T>(caller);
    }
    template <class T>
    static void KelEventStopListening(EventListener<T>& caller) {
        EventManager::RemoveListener<T>(caller);
    }
    template <class T>
    static void KelEventStopListening(EventListener<T>* caller) {
        EventManager::RemoveListener<T>(caller);
    }
};

}  // namespace GameEngine
