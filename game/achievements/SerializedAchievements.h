#pragma once
// The achievements file, Achievements/AchievementsList.binary: one entry per working achievement, in list order
// (members in this order, by these names).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct SerializedAchievement {
    static constexpr std::string_view ClassName = "GameEngine.SerializedAchievement";

    std::string AchievementID;
    bool UnlockedStatus = false;
    std::int32_t ProgressCurrent = 0;
    platform::nrbf::DateTime UnlockedDateTime;

    platform::nrbf::Object ToGraph() const;
    static std::optional<SerializedAchievement> FromGraph(const platform::nrbf::Object& object,
                                                          std::string* error = nullptr);
    bool operator==(const SerializedAchievement&) const = default;
};

struct SerializedAchievementManager {
    static constexpr std::string_view ClassName = "GameEngine.SerializedAchievementManager";

    // A null array, a null entry or an entry of another shape makes the whole file unreadable: the store sets it
    // aside and the authored states stand.
    std::vector<SerializedAchievement> Achievements;

    platform::nrbf::Object ToGraph() const;
    static std::optional<SerializedAchievementManager> FromGraph(const platform::nrbf::Object& object,
                                                                 std::string* error = nullptr);
    bool operator==(const SerializedAchievementManager&) const = default;
};

}  // namespace GameEngine
