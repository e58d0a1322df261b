/*
 * Builds the rows of the save slot list from a template and wires their buttons to slot
 * operations. RedrawUI destroys the old rows, makes one per slot and picks the button to select.
 * The slot's index is captured in the button handlers and comes back as the slotId of
 * OnClearProgressClicked and OnSlotClicked.
 */
#include "game/menus/ProgressSlotDisplay.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "game/level/progress/ProgressManager.h"
#include "game/localization/Localize.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

std::string ProgressSlotDisplay::SlotDateText(const platform::nrbf::DateTime& when) {
    // The stored ticks already are the player's wall-clock time, so they are read without a zone.
    const time_t seconds = static_cast<time_t>(std::floor(when.ToUnixSeconds()));
    // A time that gmtime_r cannot convert gives an empty text.
    tm parts{};
    if (gmtime_r(&seconds, &parts) == nullptr) return {};
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900, so month 2 and year 124 on day 5 at 9:07 give
    // "05/03/24 09:07".
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", parts.tm_mday, parts.tm_mon + 1,
                  (parts.tm_year + 1900) % 100, parts.tm_hour, parts.tm_min);
    return text;
}

void ProgressSlotDisplay::ClearAllChildren() {
    // The children are gathered first, so that destroying them cannot disturb the list being
    // walked.
    std::vector<platform::GameObject*> children;
    for (platform::Transform* child : GetTransform().Children()) children.push_back(&child->GetGameObject());
    for (platform::GameObject* child : children) platform::GameObject::Destroy(*child);
}

void ProgressSlotDisplay::RedrawUI() {
    // Clearing comes before the checks, so without a manager or a template the list ends up empty
    // rather than stale.
    ClearAllChildren();
    ProgressManager* progress = ProgressManager::TryGetInstance();
    if (!progress || SlotDisplayTemplate.IsEmpty()) return;
    platform::GameObject* current = nullptr;
    const SaveSlots& slots = progress->Slots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        platform::GameObject* row = SlotDisplayTemplate.Instantiate();
        if (!row) return;  // the template does not load: one error was logged, the rest would repeat it
        row->GetTransform().SetParent(&GetTransform(), false);
        row->SetName("Slot " + std::to_string(i + 1));
        auto* item = row->GetComponent<ProgressSlotDisplayItem>();
        // A template without the item component still leaves its row in the list, but with no
        // texts filled and no buttons wired.
        if (!item) continue;
        // An unused slot skips this block, so its title, date and clear button stay as the
        // template has them.
        if (const auto& slot = slots[static_cast<size_t>(i)]) {
            if (platform::RichLabel* title = item->Title.Get()) {
                // The row's title is the "empty slot" term until the slot is used; a used one shows its scene.
                if (Localize* term = title->GetComponent<Localize>()) platform::GameObject::Destroy(*term);
                title->Text = slot->LastSceneName;
            }
            if (platform::RichLabel* date = item->LastPlayedDateTime.Get()) {
                date->Text = SlotDateText(slot->LastPlayTime);
                date->GetGameObject().SetActive(true);
            }
            if (platform::Button* clear = item->ClearProgress.Get()) {
                clear->GetGameObject().SetActive(true);
                clear->OnClick.AddListener([this, i] { OnClearProgressClicked(i); });
            }
        }
        if (platform::Button* button = item->Slot.Get()) {
            button->OnClick.AddListener([this, i] { OnSlotClicked(i); });
            // The row of the current slot is chosen; with a negative CurrentSaveSlot it is the
            // first row that has a button. If no row fits, for example because the current row has
            // no button, the selection is left alone.
            if (i == progress->CurrentSaveSlot || (!current && progress->CurrentSaveSlot < 0))
                current = &button->GetGameObject();
        }
    }
    if (platform::EventSystem* events = platform::EventSystem::Current(); events && current)
        events->SetSelectedGameObject(current);
}

void ProgressSlotDisplay::OnClearProgressClicked(int slotId) {
    // The reset must come before the redraw, which reads the slots again.
    if (ProgressManager* progress = ProgressManager::TryGetInstance()) progress->ResetSlotProgress(slotId);
    RedrawUI();
}

void ProgressSlotDisplay::OnSlotClicked(int slotId) {
    // Loading comes first, so the OnSlotClick actions run after the manager was asked for this
    // slot.
    if (ProgressManager* progress = ProgressManager::TryGetInstance()) progress->LoadProgress(slotId);
    OnSlotClick.Invoke(this);
}

}  // namespace GameEngine
