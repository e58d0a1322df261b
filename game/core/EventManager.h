#pragma once
// The game's typed publish/subscribe bus: a publisher hands a record to TriggerEvent<T> and every listener
// subscribed to T hears it at once, in subscription order. Static, main thread only, no locks; the bus owns no
// listener, so a listener must unsubscribe before it is destroyed.

#include <cstdint>
#include <typeindex>
#include <typeinfo>

#include "game/core/EventListener.h"

namespace GameEngine {

namespace detail {

// One subscription: the listener as the record's own interface (for the call) and as its identity.
struct ListenerSlot {
    void* Typed;
    const EventListenerBase* Identity;
};

// The subscriber list of one record type. Kept trivially destructible and constant-initialised, so delivery
// needs no guard and listeners that unsubscribe during shutdown never meet a destroyed list.
// A removal during a delivery only empties its slot (so nobody behind it is skipped); the slots are compacted
// when the outermost delivery of that type ends.
struct EventChannel {
    ListenerSlot* Slots = nullptr;
    uint32_t Count = 0;      // slots in use, empty ones included
    uint32_t Capacity = 0;
    uint32_t Live = 0;       // subscribed listeners
    uint32_t Depth = 0;      // deliveries of this type in progress (nested ones count)
    bool HasHoles = false;
    bool Registered = false; // has an entry in the runtime type table

    bool Contains(const EventListenerBase* identity) const;
    void Add(void* typed, const EventListenerBase* identity, std::type_index type);
    void Remove(const EventListenerBase* identity, std::type_index type);
    void Compact();
};

template <class T>
struct ChannelOf {
    static constinit inline EventChannel Channel{};
};

// Closes one delivery; the outermost one compacts the slots emptied during it.
class DeliveryScope {
public:
    explicit DeliveryScope(EventChannel& channel) : _channel(channel) { ++_channel.Depth; }
    ~DeliveryScope() {
        if (--_channel.Depth == 0 && _channel.HasHoles) _channel.Compact();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    EventChannel& _channel;
};

}  // namespace detail

class EventManager {
public:
    EventManager() = delete;

    // Appends the listener to T's list; a second subscription of the same listener changes nothing.
    template <class T>
    static void AddListener(EventListener<T>& listener) {
        detail::ChannelOf<T>::Channel.Add(static_cast<void*>(&listener),
                                          static_cast<const EventListenerBase*>(&listener), typeid(T));
    }
    template <class T>
    static void AddListener(EventListener<T>* listener) {
        if (listener) AddListener<T>(*listener);
    }

    // Drops the listener from T's list; one that is not subscribed is ignored.
    template <class T>
    static void RemoveListener(EventListener<T>& listener) {
        detail::ChannelOf<T>::Channel.Remove(static_cast<const EventListenerBase*>(&listener), typeid(T));
    }
    template <class T>
    static void RemoveListener(EventListener<T>* listener) {
        if (listener) RemoveListener<T>(*listener);
    }

    // Delivers the record to every subscriber of T before returning; each gets its own copy. Listeners
    // subscribed during the delivery are reached in it; listeners removed during it are not called, and
    // nobody else is skipped because of them. Nested deliveries complete before this one goes on.
    template <class T>
    static void TriggerEvent(const T& newEvent) {
        detail::EventChannel& channel = detail::ChannelOf<T>::Channel;
        if (channel.Live == 0) return;
        detail::DeliveryScope scope(channel);
        // Count and Slots are re-read at every step: handlers may subscribe (and so reallocate) as we go.
        for (uint32_t i = 0; i < channel.Count; ++i) {
            if (void* typed = channel.Slots[i].Typed) static_cast<EventListener<T>*>(typed)->OnKelEvent(newEvent);
        }
    }

    // True when `receiver` (by identity) is subscribed to the record type `type`.
    static bool SubscriptionExists(std::type_index type, const EventListenerBase& receiver);
    template <class T>
    static bool SubscriptionExists(const EventListenerBase& receiver) {
        return detail::ChannelOf<T>::Channel.Contains(&receiver);
    }

    // A record type has an entry only while at least one listener is subscribed to it.
    static bool EntryExists(std::type_index type);
    template <class T>
    static bool HasEntry() {
        return detail::ChannelOf<T>::Channel.Registered;
    }

    // Listeners currently subscribed to T.
    template <class T>
    static int ListenerCount() {
        return static_cast<int>(detail::ChannelOf<T>::Channel.Live);
    }
};

}  // namespace GameEngine
