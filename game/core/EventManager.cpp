#include "game/core/EventManager.h"

#include <unordered_map>

namespace GameEngine {
namespace detail {
namespace {

// Record types with at least one listener, for the queries that name a type at run time. Deliveries never
// touch it. Created on first use and never destroyed, so late unsubscriptions at shutdown stay safe.
std::unordered_map<std::type_index, EventChannel*>& Entries() {
    static auto* entries = new std::unordered_map<std::type_index, EventChannel*>();
    return *entries;
}

}  // namespace

bool EventChannel::Contains(const EventListenerBase* identity) const {
    for (uint32_t i = 0; i < Count; ++i)
        if (Slots[i].Typed && Slots[i].Identity == identity) return true;
    return false;
}

void EventChannel::Add(void* typed, const EventListenerBase* identity, std::type_index type) {
    if (Contains(identity)) return;
    if (Count == Capacity) {
        uint32_t capacity = Capacity == 0 ? 4 : Capacity * 2;
        auto* slots = new ListenerSlot[capacity];
        for (uint32_t i = 0; i < Count; ++i) slots[i] = Slots[i];
        delete[] Slots;
        Slots = slots;
        Capacity = capacity;
    }
    Slots[Count++] = ListenerSlot{typed, identity};
    ++Live;
    if (!Registered) {
        Entries()[type] = this;
        Registered = true;
    }
}

void EventChannel::Remove(const EventListenerBase* identity, std::type_index type) {
    for (uint32_t i = 0; i < Count; ++i) {
        if (!Slots[i].Typed || Slots[i].Identity != identity) continue;
        if (Depth > 0) {
            // A delivery is walking the slots: leave the index layout alone until it ends.
            Slots[i] = ListenerSlot{nullptr, nullptr};
            HasHoles = true;
        } else {
            for (uint32_t j = i + 1; j < Count; ++j) Slots[j - 1] = Slots[j];
            --Count;
        }
        if (--Live == 0 && Registered) {
            Entries().erase(type);
            Registered = false;
        }
        return;
    }
}

void EventChannel::Compact() {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < Count; ++i)
        if (Slots[i].Typed) Slots[kept++] = Slots[i];
    Count = kept;
    HasHoles = false;
}

}  // namespace detail

bool EventManager::SubscriptionExists(std::type_index type, const EventListenerBase& receiver) {
    auto& entries = detail::Entries();
    auto it = entries.find(type);
    return it != entries.end() && it->second->Contains(&receiver);
}

bool EventManager::EntryExists(std::type_index type) { return detail::Entries().count(type) != 0; }

}  // namespace GameEngine
