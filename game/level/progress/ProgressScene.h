#pragma once
// One level of the game in the progress list: its scene name and whether the player may play it and has finished
// it. Also the record of that scene in a slot's progress file (members in this order, by these names).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct ProgressScene {
    static constexpr std::string_view ClassName = "GameEngine.ProgressScene";

    std::string SceneName;        ///< the scene's name as the engine loads it
    bool LevelCompleted = false;  ///< finished at least once
    bool LevelUnlocked = false;   ///< may be played
    std::int32_t PlayCount = 0;   ///< stored and copied, never changed by the game

    platform::nrbf::Object ToGraph() const;
    static std::optional<ProgressScene> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const ProgressScene&) const = default;
};

}  // namespace GameEngine
