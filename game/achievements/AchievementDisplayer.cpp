/*
 * Shows an unlock as a temporary row under this object. While the component is enabled it hears
 * unlock events and starts a separate sequence for each, which builds, fills, fades and removes
 * its own row. The sequences share nothing but the two row counters, so overlapping unlocks run
 * side by side without a queue.
 */
#include "game/achievements/AchievementDisplayer.h"

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementDisplayItem.h"
#include "game/core/EventRegister.h"
#include "game/sound/SoundSeam.h"
#include "game/ui/Fade.h"
#include "platform/object/GameObject.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void AchievementDisplayer::OnEnable() { EventRegister::KelEventStartListening<AchievementUnlockedEvent>(this); }

void AchievementDisplayer::OnDisable() { EventRegister::KelEventStopListening<AchievementUnlockedEvent>(this); }

void AchievementDisplayer::OnKelEvent(AchievementUnlockedEvent event) { StartSequence(DisplayAchievement(event.Achievement)); }

void AchievementDisplayer::PlayUnlockSound(const Achievement& achievement) {
    PlaySfxAt(achievement.UnlockedSound, GetTransform().Position(), achievement.UnlockedSoundVolume);
}

platform::Sequence AchievementDisplayer::DisplayAchievement(platform::Ref<Achievement> achievement) {
    if (!achievement || AchievementDisplayTemplate.IsEmpty()) co_return;
    platform::GameObject* row = AchievementDisplayTemplate.Instantiate();
    if (!row) co_return;
    row->GetTransform().SetParent(&GetTransform(), false);
    // The waits below span many frames, in which something else may destroy the row; this
    // reference can tell, the raw pointer cannot.
    platform::Ref<platform::GameObject> rowRef(row);
    auto* item = row->GetComponent<AchievementDisplayItem>();
    if (!item) {
        platform::GameObject::Destroy(*row);
        co_return;
    }
    // Counted once the row is known to be usable, so the early exits above leave both counters
    // alone.
    ++_rowsShown;
    ++_rowsAlive;
    item->Show(AchievementDisplayItem::TermText(achievement->Title),
               AchievementDisplayItem::TermText(achievement->Description), {}, achievement->UnlockedImage.Path,
               achievement->AchievementType == AchievementTypes::Progress);
    PlayUnlockSound(*achievement);

    platform::OpacityGroup* group = row->GetComponent<platform::OpacityGroup>();
    if (group) {
        group->Alpha = 0.0f;
        co_await Fade::FadeCanvasGroup(group, AchievementFadeDuration, 1.0f, false);
    }
    // With the defaults this waits 5 + 0.2 = 5.2 seconds, with or without an opacity group.
    co_await platform::WaitForSeconds(AchievementDisplayDuration + AchievementFadeDuration);
    // The group belongs to the row, so its pointer may be used only while rowRef still finds the
    // row.
    if (group && rowRef) co_await Fade::FadeCanvasGroup(group, AchievementFadeDuration, 0.0f, false);
    --_rowsAlive;
    if (platform::GameObject* done = rowRef.Get()) platform::GameObject::Destroy(*done);
}

}  // namespace GameEngine
