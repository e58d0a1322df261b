#pragma once
// A wing of the game: a named group of levels played in order, with whether it is open and finished. Also the
// record of that wing in a slot's progress file (members in this order, by these names).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/progress/ProgressScene.h"
#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct ProgressWing {
    static constexpr std::string_view ClassName = "GameEngine.ProgressWing";

    std::string WingName;               ///< the wing's name, unique in the list
    bool WingCompleted = false;         ///< its last scene was finished
    bool WingUnlocked = false;          ///< the player has reached it
    std::vector<ProgressScene> Scenes;  ///< in play order

    platform::nrbf::Object ToGraph() const;
    // A null scene list reads as empty, and null scene elements are left out: neither can carry progress.
    static std::optional<ProgressWing> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const ProgressWing&) const = default;
};

}  // namespace GameEngine
