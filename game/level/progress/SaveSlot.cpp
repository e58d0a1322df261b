/*
 * Turns one slot entry into a record and back, and produces the local time stamp it stores.
 * Writing and reading use the same three member names, which have to stay in step.
 */
#include "game/level/progress/SaveSlot.h"

#include <time.h>

#include <chrono>

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::DateTime SaveSlot::LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    // The slot list shows the player's own clock, so the time is stored as local wall-clock time.
    time_t whole = std::chrono::system_clock::to_time_t(now);
    tm local{};
    long offset = localtime_r(&whole, &local) != nullptr ? local.tm_gmtoff : 0;
    // Adding the UTC offset makes the stored count read as local time: at UTC+2 the offset is 7200
    // seconds, so 10:00 UTC becomes 12:00.
    return nrbf::DateTime::FromUnixSeconds(seconds + static_cast<double>(offset), nrbf::DateTimeKind::Local);
}

nrbf::Object SaveSlot::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("LastPlayTime", nrbf::Date(LastPlayTime));
    object.Set("LastWingName", nrbf::String(LastWingName));
    object.Set("LastSceneName", nrbf::String(LastSceneName));
    return object;
}

std::optional<SaveSlot> SaveSlot::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    SaveSlot slot;
    slot.LastPlayTime = check.Date("LastPlayTime");
    slot.LastWingName = check.String("LastWingName");
    slot.LastSceneName = check.String("LastSceneName");
    // After a mismatch the getters have returned defaults, so the partly filled slot is dropped
    // here.
    if (!check.Finish(error)) return std::nullopt;
    return slot;
}

}  // namespace GameEngine
