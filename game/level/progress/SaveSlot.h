#pragma once
// One used save slot as the slot list shows it: when it was last played and the last wing and scene reached.
// An element of the slot file's slot array (members in this order, by these names).

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct SaveSlot {
    static constexpr std::string_view ClassName = "GameEngine.SaveSlot";

    platform::nrbf::DateTime LastPlayTime;  ///< local wall-clock time of the save
    std::string LastWingName;               ///< the last unlocked wing at that time
    std::string LastSceneName;              ///< the last unlocked scene of that wing

    // The local wall-clock time now, as LastPlayTime holds it.
    static platform::nrbf::DateTime LocalNow();

    platform::nrbf::Object ToGraph() const;
    static std::optional<SaveSlot> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const SaveSlot&) const = default;
};

}  // namespace GameEngine
