/*
 * Converts the slot list to a record and back, handing each used slot to SaveSlot. Three cases
 * stay distinct both ways: no array at all, an empty array, and an array with null elements for
 * empty slots.
 */
#include "game/level/progress/SlotProgress.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::Object SlotProgress::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("LastPlayedSlotIndex", nrbf::Int32(LastPlayedSlotIndex));
    if (!Slots) {
        // The empty array is built only for its declared type, which goes along with the null
        // value.
        object.Set("Slots", nrbf::Null(), nrbf::Array::OfClass(SaveSlot::ClassName, std::vector<nrbf::Value>{}).DeclaredType());
        return object;
    }
    std::vector<nrbf::Value> slots;
    slots.reserve(Slots->size());
    for (const std::optional<SaveSlot>& slot : *Slots)
        slots.push_back(slot ? nrbf::Value(slot->ToGraph()) : nrbf::Null());
    object.SetArray("Slots", SaveSlot::ClassName, std::move(slots));
    return object;
}

std::optional<SlotProgress> SlotProgress::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    SlotProgress progress;
    progress.LastPlayedSlotIndex = check.Int32("LastPlayedSlotIndex");
    if (auto slots = check.Records("Slots")) {
        progress.Slots.emplace();
        progress.Slots->reserve(slots->size());
        // Stops after the first element that does not fit, since Nested makes Ok() false.
        for (std::size_t i = 0; i < slots->size() && check.Ok(); ++i) {
            if ((*slots)[i] == nullptr) {
                // Keeps the place, so later slots retain their index.
                progress.Slots->emplace_back();  // an empty slot
                continue;
            }
            std::string why;
            if (auto slot = SaveSlot::FromGraph(*(*slots)[i], &why)) {
                progress.Slots->push_back(std::move(*slot));
            } else {
                check.Nested("Slots", i, why);
            }
        }
    }
    if (!check.Finish(error)) return std::nullopt;
    return progress;
}

}  // namespace GameEngine
