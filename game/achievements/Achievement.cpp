#include "game/achievements/Achievement.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>

#include "game/core/EventManager.h"
#include "game/core/events/AchievementUnlockedEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/progress/SaveSlot.h"
#include "platform/log/Log.h"

namespace GameEngine {

void Achievement::UnlockAchievement() {
    // Logged on every call, earned before or not; put together on the stack, since a rule that fires again on an
    // achievement already earned (a timer in a room revisited) runs in a steady frame.
    char line[160];
    const int n = std::snprintf(line, sizeof line, "Achievement Unlocked:%.*s", static_cast<int>(AchievementID.size()),
                                AchievementID.data());
    platform::Log::Info(std::string_view(line, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof line) - 1))));
    if (UnlockedStatus) return;
    UnlockedStatus = true;
    UnlockedDateTime = SaveSlot::LocalNow();
    EventManager::TriggerEvent(GameEvent("Save"));
    EventManager::TriggerEvent(AchievementUnlockedEvent(platform::Ref<Achievement>(this)));
}

void Achievement::LockAchievement() { UnlockedStatus = false; }

void Achievement::AddProgress(int32_t amount) {
    // Saturating: a huge authored amount must not wrap the counter below the target.
    const int64_t sum = static_cast<int64_t>(ProgressCurrent) + amount;
    ProgressCurrent = static_cast<int32_t>(std::clamp<int64_t>(sum, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX}));
    EvaluateProgress();
}

void Achievement::SetProgress(int32_t value) {
    ProgressCurrent = value;
    EvaluateProgress();
}

void Achievement::EvaluateProgress() {
    if (ProgressCurrent < ProgressTarget) return;
    ProgressCurrent = ProgressTarget;
    UnlockAchievement();
}

std::unique_ptr<Achievement> Achievement::Copy() const {
    auto copy = std::make_unique<Achievement>();
    copy->AchievementID = AchievementID;
    copy->AchievementType = AchievementType;
    copy->HiddenAchievement = HiddenAchievement;
    copy->UnlockedStatus = UnlockedStatus;
    copy->UnlockedDateTime = UnlockedDateTime;
    copy->Title = Title;
    copy->Description = Description;
    copy->Points = Points;
    copy->LockedImage = LockedImage;
    copy->UnlockedImage = UnlockedImage;
    copy->UnlockedSound = UnlockedSound;
    copy->UnlockedSoundVolume = UnlockedSoundVolume;
    copy->ProgressTarget = ProgressTarget;
    copy->ProgressCurrent = ProgressCurrent;
    return copy;
}

}  // namespace GameEngine
