/*
 * Binds the achievement components to the type registry under string names: each type with its
 * fields, its callable operations, or both. The strings are separate from the C++ identifiers, so
 * renaming a member here still compiles while the registered name stays as it was. Anything that
 * looks a member up by name depends on that string.
 */
#include "game/achievements/AchievementTypes.h"

#include "game/achievements/AchievementDisplayItem.h"
#include "game/achievements/AchievementDisplayer.h"
#include "game/achievements/AchievementRules.h"
#include "game/achievements/AchievementsDisplay.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterAchievementTypes(platform::TypeRegistry& registry) {
    // Registers operations only, since the rules' state is private. The pointers name virtual
    // methods, so a call through them reaches a derived class's override.
    registry.Register<AchievementRules>("AchievementRules")
        .Operation("ActivateAchievement_NotSoEasy", &AchievementRules::ActivateAchievement_NotSoEasy)
        .Operation("ActivateAchievement_EarlyStagesOfTesmora", &AchievementRules::ActivateAchievement_EarlyStagesOfTesmora)
        .Operation("ActivateAchievement_EnvironmentalAwareness",
                   &AchievementRules::ActivateAchievement_EnvironmentalAwareness)
        .Operation("ActivateAchievement_WowWowWow", &AchievementRules::ActivateAchievement_WowWowWow);
    // These fields are the parts of one row; the list screen fills them through the item's Show
    // rather than one by one.
    registry.Register<AchievementDisplayItem>("AchievementDisplayItem")
        .Field("BackgroundLocked", &AchievementDisplayItem::BackgroundLocked)
        .Field("BackgroundUnlocked", &AchievementDisplayItem::BackgroundUnlocked)
        .Field("Icon", &AchievementDisplayItem::Icon)
        .Field("Title", &AchievementDisplayItem::Title)
        .Field("Description", &AchievementDisplayItem::Description)
        .Field("UnlockedDateTime", &AchievementDisplayItem::UnlockedDateTime)
        .Field("ProgressBarDisplay", &AchievementDisplayItem::ProgressBarDisplay);
    registry.Register<AchievementDisplayer>("AchievementDisplayer")
        .Field("AchievementDisplayTemplate", &AchievementDisplayer::AchievementDisplayTemplate)
        .Field("AchievementDisplayDuration", &AchievementDisplayer::AchievementDisplayDuration)
        .Field("AchievementFadeDuration", &AchievementDisplayer::AchievementFadeDuration);
    // RedrawUI destroys and rebuilds every row, so calling it by name repeatedly is valid but
    // costs a full rebuild.
    registry.Register<AchievementsDisplay>("AchievementsDisplay")
        .Field("AchievementDisplayTemplate", &AchievementsDisplay::AchievementDisplayTemplate)
        .Field("HiddenAchievementText", &AchievementsDisplay::HiddenAchievementText)
        .Operation("RedrawUI", &AchievementsDisplay::RedrawUI);
}

}  // namespace GameEngine
