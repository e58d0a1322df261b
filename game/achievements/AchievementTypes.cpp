#include "game/achievements/AchievementTypes.h"

#include "game/achievements/AchievementRules.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterAchievementTypes(platform::TypeRegistry& registry) {
    registry.Register<AchievementRules>("AchievementRules")
        .Operation("ActivateAchievement_NotSoEasy", &AchievementRules::ActivateAchievement_NotSoEasy)
        .Operation("ActivateAchievement_EarlyStagesOfTesmora", &AchievementRules::ActivateAchievement_EarlyStagesOfTesmora)
        .Operation("ActivateAchievement_EnvironmentalAwareness",
                   &AchievementRules::ActivateAchievement_EnvironmentalAwareness)
        .Operation("ActivateAchievement_WowWowWow", &AchievementRules::ActivateAchievement_WowWowWow);
}

}  // namespace GameEngine
