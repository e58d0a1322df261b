#pragma once
// The authored achievements, read from content/resources/Achievements/AchievementList.json:
//
//     { "AchievementsListID": "AchievementsList",
//       "Achievements": [ { "AchievementID": "FloorIsLava", "AchievementType": "Simple", "HiddenAchievement": false,
//                           "Title": "Achievement_FloorIsLava", "Description": "Achievement_FloorIsLava_Desc",
//                           "Points": 10, "LockedImage": "...png", "UnlockedImage": "...png",
//                           "UnlockedSound": "...ogg", "UnlockedSoundVolume": 1, "ProgressTarget": 0 } ] }
//
// The asset is never changed at run time; the manager works on copies.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"

namespace GameEngine {

class AchievementList {
public:
    /// Where the list lives under content/resources, without its ".json".
    static constexpr std::string_view ResourcePath = "Achievements/AchievementList";

    std::string AchievementsListID = "AchievementsList";
    std::vector<std::unique_ptr<Achievement>> Achievements;

    // Every problem is one line naming `source`, the entry and what was expected; a bad entry is left out, a bad
    // optional field keeps its default, a file that is not such a list gives none. Asset paths must stay under
    // content/resources; whether the files exist is the content check's to say.
    static std::optional<AchievementList> Parse(std::string_view json, std::string_view source,
                                                std::vector<std::string>& errors);
    // The list under the current content root; none (with the problems logged) when it is missing or unusable.
    static std::optional<AchievementList> Load();

    // `tesmora check`: the problems of the list under `contentRoot`, one line each: what Parse reports, asset files
    // that do not exist, and identifiers the rules unlock that the list lacks.
    static std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);
    // Every identifier the rules unlock, punctuation exact.
    static const std::vector<std::string_view>& RuleIdentifiers();

    // An editing action: logs "Reset Achievements Requested!" and resets the saved achievements of this list.
    void ResetAchievements() const;
};

}  // namespace GameEngine
