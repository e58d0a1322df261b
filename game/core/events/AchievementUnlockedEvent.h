#pragma once
// An achievement has just been unlocked.

#include <utility>

#include "platform/object/Ref.h"

namespace GameEngine {

class Achievement;

struct AchievementUnlockedEvent {
    // Qualified so that the field may carry the type's own name.
    platform::Ref<GameEngine::Achievement> Achievement;

    explicit AchievementUnlockedEvent(platform::Ref<GameEngine::Achievement> achievement)
        : Achievement(std::move(achievement)) {}
};

}  // namespace GameEngine
