/*
 * Keeps the list of fingers on the screen and moves each one through its phases. BeginFrame opens
 * a frame by dropping finished touches and resetting the rest; Begin, Move and End then apply that
 * frame's events and return false for those that do not fit. Touches are appended and erased in
 * place, which preserves their order.
 */
#include "platform/input/Touches.h"

#include <algorithm>
#include <array>

#include "platform/input/InputSystem.h"

namespace platform {

Touches& Touches::Current() {
    if (InputSystem* input = InputSystem::Current()) return input->GetTouches();
    // The fallback is one shared object, so a SetSupported call made on it without an input system
    // stays in effect for later callers.
    static Touches idle;
    return idle;
}

std::string_view Touches::PhaseName(TouchPhase phase) {
    static constexpr std::array<std::string_view, 5> names = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    const auto i = static_cast<std::size_t>(phase);
    return i < names.size() ? names[i] : std::string_view();
}

const Touch* Touches::Find(int id) const {
    for (const auto& t : _touches)
        if (t.Id == id) return &t;
    return nullptr;
}

Touch* Touches::FindMutable(int id) {
    for (auto& t : _touches)
        if (t.Id == id) return &t;
    return nullptr;
}

void Touches::BeginFrame() {
    // Removal waits until the next frame starts, so a finished touch stays readable for the rest
    // of its frame.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Touch& t) {
                                      return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
                                  }),
                   _touches.end());
    for (auto& t : _touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = Vector2::Zero();
    }
}

bool Touches::Begin(int id, Vector2 position) {
    // A touch that ended this frame is still listed, so its id cannot begin again until BeginFrame
    // has removed it.
    if (Find(id)) return false;
    Touch t;
    t.Id = id;
    t.Position = position;
    t.StartPosition = position;
    t.Phase = TouchPhase::Began;
    _touches.push_back(t);
    return true;
}

bool Touches::Move(int id, Vector2 position) {
    Touch* t = FindMutable(id);
    if (!t || t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Canceled) return false;
    // The frame it began it stays Began; its delta is measured from the next frame on.
    if (t->Phase != TouchPhase::Began) {
        // Several moves in one frame add up: x going 10, 14, 11 gives a delta of 4, then 1. The
        // old position is needed here, so it is overwritten only afterwards.
        t->DeltaPosition += position - t->Position;
        // A move to the same spot leaves a resting touch Stationary.
        if (t->DeltaPosition != Vector2::Zero()) t->Phase = TouchPhase::Moved;
    }
    t->Position = position;
    return true;
}

bool Touches::End(int id, const Vector2* position, bool cancelled) {
    Touch* t = FindMutable(id);
    if (!t || t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Canceled) return false;
    if (position && t->Phase != TouchPhase::Began) t->DeltaPosition += *position - t->Position;
    if (position) t->Position = *position;
    t->Phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

}  // namespace platform
