#pragma once
// One achievement: authored in the achievement list, copied into the manager's working list at start, unlocked by
// identifier. Unlocking announces itself on the bus (the pop-up and the rules hear it) and asks for a "Save".

#include <cstdint>
#include <memory>
#include <string>

#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

enum class AchievementTypes : int32_t {
    Simple = 0,
    Progress = 1,  ///< unlocks when ProgressCurrent reaches ProgressTarget
};

class Achievement : public platform::Object {
public:
    std::string AchievementID;  ///< exact, case-sensitive identifier every caller uses
    AchievementTypes AchievementType = AchievementTypes::Simple;
    bool HiddenAchievement = false;
    bool UnlockedStatus = false;
    platform::nrbf::DateTime UnlockedDateTime;  ///< local wall-clock time of the last unlock
    std::string Title;                          ///< term key of the title
    std::string Description;                    ///< term key of the description
    int32_t Points = 0;
    platform::AssetPath LockedImage;
    platform::AssetPath UnlockedImage;
    platform::AssetPath UnlockedSound;
    float UnlockedSoundVolume = 1.0f;
    int32_t ProgressTarget = 0;
    int32_t ProgressCurrent = 0;

    Achievement() = default;
    virtual ~Achievement() = default;

    // Logs "Achievement Unlocked:<id>" every time; the first unlock also stamps the time, raises "Save" and then
    // AchievementUnlockedEvent.
    virtual void UnlockAchievement();
    // Clears the unlocked flag; the date is kept.
    virtual void LockAchievement();
    virtual void AddProgress(int32_t amount);
    virtual void SetProgress(int32_t value);
    // At or past the target: progress clamps to the target and the achievement unlocks (a target of 0 unlocks on
    // any progress call).
    virtual void EvaluateProgress();
    // A separate achievement with the same values (assets are paths, so they are shared by name).
    virtual std::unique_ptr<Achievement> Copy() const;
};

}  // namespace GameEngine
