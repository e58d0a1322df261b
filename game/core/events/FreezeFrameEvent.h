#pragma once
// Freezes game time for a moment.

namespace GameEngine {

struct FreezeFrameEvent {
    float FreezeDuration;   // seconds

    explicit FreezeFrameEvent(float freezeDuration) : FreezeDuration(freezeDuration) {}
};

}  // namespace GameEngine
