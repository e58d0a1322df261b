#pragma once
// The slot file, Progress/SaveSlot.binary: which slot was played last and what each slot holds (none for an
// empty slot). Members in this order, by these names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/progress/SaveSlot.h"
#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

using SaveSlots = std::vector<std::optional<SaveSlot>>;

struct SlotProgress {
    static constexpr std::string_view ClassName = "GameEngine.SlotProgress";

    std::int32_t LastPlayedSlotIndex = 0;  ///< index into Slots; read from a file it may be anything
    std::optional<SaveSlots> Slots;        ///< none when the file holds a null array

    platform::nrbf::Object ToGraph() const;
    static std::optional<SlotProgress> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const SlotProgress&) const = default;
};

}  // namespace GameEngine
