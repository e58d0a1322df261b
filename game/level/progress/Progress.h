#pragma once
// What one save slot has achieved: every wing with its scenes and their flags. The root record of a slot's
// progress file, Progress/<slot>_Progress.binary.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/progress/ProgressWing.h"
#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct Progress {
    static constexpr std::string_view ClassName = "GameEngine.Progress";

    std::vector<ProgressWing> Wings;  ///< in play order

    platform::nrbf::Object ToGraph() const;
    // A null wing list reads as empty, and null wing elements are left out: neither can carry progress.
    static std::optional<Progress> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const Progress&) const = default;
};

}  // namespace GameEngine
