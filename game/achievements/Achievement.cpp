#include "game/achievements/Achievement.h"

#include <algorithm>
#include <cstdint>

#include "game/core/EventManager.h"
#include "game/core/events/AchievementUnlockedEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/progress/SaveSlot.h"
#include "platform/log/Log.h"

namespace GameEngine {

void Achievement::UnlockAchievement() {
    platform::Log::Info("Achievement Unlocked:" + AchievementID);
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
