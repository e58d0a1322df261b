/*
 * Shows which levels can be played and puts the selection on a sensible one. Each time it is
 * enabled it gathers its items again, checks them against the progress manager, wires the open
 * ones to load their scene and then selects one a frame later. A click goes through
 * OnProgressLevelButtonClicked, which may first save the current slot.
 */
#include "game/menus/ProgressLevelDisplay.h"

#include "game/level/progress/ProgressManager.h"
#include "game/menus/MenuFlow.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace GameEngine {

namespace {

// Walks depth first, so items come out in hierarchy order, which decides the first open one below.
// `at` itself is not tested.
void CollectItems(platform::Transform& at, std::vector<platform::Ref<ProgressLevelItemDisplay>>& out) {
    for (platform::Transform* child : at.Children()) {
        if (auto* item = child->GetGameObject().GetComponent<ProgressLevelItemDisplay>()) out.emplace_back(item);
        CollectItems(*child, out);
    }
}

}  // namespace

void ProgressLevelDisplay::OnEnable() {
    _levels.clear();
    CollectItems(GetTransform(), _levels);
    ProgressManager* progress = ProgressManager::TryGetInstance();
    const SaveSlot* slot = nullptr;
    // `slot` stays null for an index out of range or a slot with nothing in it; the first open
    // level is then selected.
    if (progress && progress->CurrentSaveSlot >= 0 &&
        progress->CurrentSaveSlot < static_cast<int>(progress->Slots().size()))
        if (const auto& s = progress->Slots()[static_cast<size_t>(progress->CurrentSaveSlot)]) slot = &*s;

    _toSelect = nullptr;
    platform::GameObject* firstOpen = nullptr;
    for (const platform::Ref<ProgressLevelItemDisplay>& ref : _levels) {
        ProgressLevelItemDisplay* item = ref.Get();
        if (!item) continue;
        platform::GameObject& object = item->GetGameObject();
        auto* button = object.GetComponent<platform::Button>();
        // Listeners are added again on each enable, so without this a second visit would run the
        // click twice.
        if (button) button->OnClick.RemoveAllListeners();
        if (item->WingName.empty() || item->SceneName.empty()) {
            platform::Log::Error("ProgressLevelItemDisplay '" + object.Name() + "' is not set: Wing:" + item->WingName +
                                 ", Scene:" + item->SceneName);
            object.SetActive(false);
            continue;
        }
        ProgressWing* wing = progress ? progress->GetWing(item->WingName) : nullptr;
        ProgressScene* scene = progress ? progress->GetScene(item->WingName, item->SceneName) : nullptr;
        if (!scene) {
            platform::Log::Error("There is no scene with Wing:" + item->WingName + ", Scene:" + item->SceneName);
            object.SetActive(false);
            continue;
        }
        object.SetActive(true);
        // Both the wing and the level must be unlocked: an unlocked level in a locked wing stays
        // visible but can't be pressed.
        const bool open = wing && wing->WingUnlocked && scene->LevelUnlocked;
        if (!button) continue;
        button->Interactable = open;
        if (!open) continue;
        if (!firstOpen) firstOpen = &object;
        // If levels A, B and C are open and the slot was last in B, A becomes `firstOpen` but B is
        // selected.
        if (slot && !_toSelect && slot->LastWingName == item->WingName && slot->LastSceneName == item->SceneName)
            _toSelect = &object;
        const std::string wingName = item->WingName;
        const std::string sceneName = item->SceneName;
        // The names are captured as copies, so the listener does not depend on the item.
        button->OnClick.AddListener([this, wingName, sceneName] { OnProgressLevelButtonClicked(wingName, sceneName); });
    }
    if (!_toSelect) _toSelect = firstOpen;
    SetSelected(_toSelect.Get());
}

void ProgressLevelDisplay::SetSelected(platform::GameObject* item) {
    if (item) StartSequence(SetSelectedSequence(item));
}

platform::Sequence ProgressLevelDisplay::SetSelectedSequence(platform::Ref<platform::GameObject> item) {
    co_await platform::NextFrame();
    platform::EventSystem* events = platform::EventSystem::Current();
    // The object may have gone during the frame's wait, so the reference is tested again here.
    if (events && item) events->SetSelectedGameObject(item.Get());
}

void ProgressLevelDisplay::OnProgressLevelButtonClicked(const std::string&, const std::string& sceneName) {
    ProgressManager* progress = ProgressManager::TryGetInstance();
    // A slot that is still empty is saved before the level loads; one that already holds progress
    // is left as it is.
    if (progress && progress->CurrentSaveSlot >= 0 &&
        progress->CurrentSaveSlot < static_cast<int>(progress->Slots().size()) &&
        !progress->Slots()[static_cast<size_t>(progress->CurrentSaveSlot)])
        progress->SaveCurrentSlotProgress();
    MenuFlow::GotoLevel(sceneName, true);
}

}  // namespace GameEngine
