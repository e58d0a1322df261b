/*
 * Converts achievement states to and from the object graph used for the saved file. Writing nests
 * one entry object per achievement inside the manager's array. Reading goes through a RecordCheck
 * at each level, and a failed entry is reported upward with its index, so the caller gets either a
 * complete list or nullopt with an error.
 */
#include "game/achievements/SerializedAchievements.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

// The member names and their order here are the file's layout, and FromGraph reads the same names
// back; change both together.
nrbf::Object SerializedAchievement::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("AchievementID", nrbf::String(AchievementID));
    object.Set("UnlockedStatus", nrbf::Bool(UnlockedStatus));
    object.Set("ProgressCurrent", nrbf::Int32(ProgressCurrent));
    object.Set("UnlockedDateTime", nrbf::Date(UnlockedDateTime));
    return object;
}

// The members are read before the check is consulted, so entry may hold unusable values until
// Finish succeeds; only then is it returned.
std::optional<SerializedAchievement> SerializedAchievement::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    SerializedAchievement entry;
    entry.AchievementID = check.String("AchievementID");
    entry.UnlockedStatus = check.Bool("UnlockedStatus");
    entry.ProgressCurrent = check.Int32("ProgressCurrent");
    entry.UnlockedDateTime = check.Date("UnlockedDateTime");
    if (!check.Finish(error)) return std::nullopt;
    return entry;
}

nrbf::Object SerializedAchievementManager::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    std::vector<nrbf::Value> entries;
    entries.reserve(Achievements.size());
    for (const SerializedAchievement& entry : Achievements) entries.emplace_back(entry.ToGraph());
    object.SetArray("Achievements", SerializedAchievement::ClassName, std::move(entries));
    return object;
}

std::optional<SerializedAchievementManager> SerializedAchievementManager::FromGraph(const nrbf::Object& object,
                                                                                    std::string* error) {
    RecordCheck check(object, ClassName);
    SerializedAchievementManager file;
    std::optional<std::vector<const nrbf::Object*>> entries = check.Records("Achievements");
    // The null array is reported only when no earlier problem was found, so the first error is not
    // followed by a second one about the same member.
    if (check.Ok() && !entries) check.Nested("Achievements", 0, "a null array (expected the achievement entries)");
    if (entries) {
        file.Achievements.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size() && check.Ok(); ++i) {
            // Starts as the message for a null entry; for a present one it is passed to FromGraph
            // as the error output. If the second of three entries is null, the first is already
            // stored and this text is reported with index 1.
            std::string why = "a null entry (expected a " + std::string(SerializedAchievement::ClassName) + ")";
            if ((*entries)[i] != nullptr) {
                if (auto entry = SerializedAchievement::FromGraph(*(*entries)[i], &why)) {
                    file.Achievements.push_back(std::move(*entry));
                    continue;
                }
            }
            check.Nested("Achievements", i, why);
        }
    }
    // Entries gathered before a failure are discarded here with the rest of the list.
    if (!check.Finish(error)) return std::nullopt;
    return file;
}

}  // namespace GameEngine
