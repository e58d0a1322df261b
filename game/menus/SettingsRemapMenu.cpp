/*
 * Runs key rebinding as a cycle: a click on a row starts the input mapper, the mapper's callbacks
 * filter and accept an element, and the next Update redraws the rows. Subclasses choose the maps
 * and the permitted elements. Each row's click listener carries the id of the binding it showed
 * when last drawn, so a change to the map has to be followed by a redraw. The polling index marks
 * the row that is waiting for a key, and redraws leave that row alone to keep its prompt.
 */
#include "game/menus/SettingsRemapMenu.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/settings/InputPlayerIds.h"
#include "game/settings/KeybindingDefs.h"
#include "game/settings/KeybindingDisplay.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace GameEngine {

using platform::ActionElementMap;
using platform::AxisRange;

void SettingsRemapMenu::OnEnable() {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (!service || !service->IsReady()) return;
    _inputMapper.Options.TimeoutSeconds = ListenSeconds;
    _inputMapper.Options.UseRealTime = true;
    _inputMapper.Options.AllowButtonsOnFullAxisActions = false;
    _inputMapper.ElementFilter = [this](const platform::InputElementCandidate& c) { return OnIsElementAllowed(c); };
    _inputMapper.OnMapped = [this](const platform::InputMappedInfo& info) { OnInputMapped(info); };
    _inputMapper.OnStopped = [this](platform::InputAssignmentEnd) { OnStopped(); };
    // The maps come first, because Initialize ends in a redraw that looks up each row's binding in
    // _controllerMap.
    SetControllerMaps();
    Initialize();
    _focusPending = FocusFirstRow;
}

void SettingsRemapMenu::FocusOnFirstRow() {
    _focusPending = false;
    platform::Button* first = _rows.empty() ? nullptr : _rows.front().button.Get();
    platform::EventSystem* events = platform::EventSystem::Current();
    if (first && events && first->GetGameObject().ActiveInHierarchy()) events->SetSelectedGameObject(&first->GetGameObject());
}

void SettingsRemapMenu::OnDisable() {
    // Stopped while the callbacks are still attached, so that OnStopped can run. It asks for a
    // redraw, which is why the flag is cleared only afterwards.
    _inputMapper.Stop();
    _inputMapper.RemoveAllListeners();
    // Stop() above has already put the UI map back when it listened; this covers a map swapped in meanwhile.
    SetUIMapEnabled(true);
    _currentPollingButtonIndex = -1;
    _redrawNextFrame = false;
    _focusPending = false;
    ClearRows();
}

void SettingsRemapMenu::Update() {
    // The rows are template copies, so the page rather than a row carries the first focus; taken in the first
    // update, once the page and its rows are all on.
    if (_focusPending) FocusOnFirstRow();
    if (!_redrawNextFrame) return;
    _redrawNextFrame = false;
    // Reset before the redraw, or the row that was listening would be skipped and keep its prompt
    // and no click listener.
    _currentPollingButtonIndex = -1;
    RedrawUI();
    SetUIMapEnabled(true);
}

void SettingsRemapMenu::Initialize() {
    ClearRows();
    std::vector<KeybindingDisplay*> displays;
    GetGameObject().GetComponentsInChildren(displays, true);
    for (KeybindingDisplay* display : displays) CreateUIRow(*display);
    RedrawUI();
}

void SettingsRemapMenu::CreateUIRow(KeybindingDisplay& display) {
    Row row;
    row.actionId = display.ActionId;
    row.actionRange = display.Direction();
    row.keybindingDisplay = &display;
    row.button = display.KeybindingButton.Get();
    _rows.push_back(row);
}

// The buttons outlive the rows, so their listeners are taken off here; otherwise each time the
// page is enabled would add another one to the same button.
void SettingsRemapMenu::ClearRows() {
    for (Row& row : _rows)
        if (platform::Button* button = row.button.Get(); button && row.clickToken != 0)
            button->OnClick.RemoveListener(row.clickToken);
    _rows.clear();
}

void SettingsRemapMenu::RedrawUI() {
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        Row& row = _rows[static_cast<std::size_t>(i)];
        const ActionElementMap* shown =
            _controllerMap ? _controllerMap->FirstElementMapShownFor(row.actionId, row.actionRange) : nullptr;
        // -1 stands for a row with nothing bound.
        const int elementMapId = shown ? shown->Id : -1;
        if (i == _currentPollingButtonIndex) continue;
        if (KeybindingDisplay* display = row.keybindingDisplay.Get()) {
            display->EndPrompt();
            display->Redraw();
        }
        platform::Button* button = row.button.Get();
        if (!button) continue;
        // The listener is replaced rather than kept, since the captured id may be out of date
        // after a rebind or reset.
        if (row.clickToken != 0) button->OnClick.RemoveListener(row.clickToken);
        row.clickToken = button->OnClick.AddListener([this, i, elementMapId] { OnInputFieldClicked(i, elementMapId); });
    }
}

// Ignores clicks while another row is listening, so only one assignment runs at a time.
void SettingsRemapMenu::OnInputFieldClicked(int index, int actionElementMapId) {
    if (index < 0 || index >= static_cast<int>(_rows.size()) || _inputMapper.IsListening() || !_controllerMap) return;
    Row& row = _rows[static_cast<std::size_t>(index)];
    SetUIMapEnabled(false);
    if (platform::Button* button = row.button.Get(); button && row.clickToken != 0) {
        button->OnClick.RemoveListener(row.clickToken);
        // The zero tells RedrawUI and ClearRows that there is nothing left to remove.
        row.clickToken = 0;
    }
    // An id the map does not hold makes this a new binding: the target map stays null and the
    // mapper gets -1 instead of an id to replace.
    const bool replaces = _controllerMap->ContainsElementMap(actionElementMapId);
    _replaceTargetMapping = {replaces ? _controllerMap : nullptr, actionElementMapId};
    // If listening cannot start, the UI map goes back on and the redraw gives the row its click
    // listener again.
    if (!_inputMapper.Start({row.actionId, _controllerMap, row.actionRange, replaces ? actionElementMapId : -1})) {
        SetUIMapEnabled(true);
        RedrawUI();
        return;
    }
    if (KeybindingDisplay* display = row.keybindingDisplay.Get()) display->ShowPrompt(LocalizedTerm(PressNewKeyTerm));
    // Set before the redraw, so this row is passed over and its new prompt stays.
    _currentPollingButtonIndex = index;
    RedrawUI();
}

bool SettingsRemapMenu::IsForbidden(int actionId) const {
    return std::find(ForbiddenActions.begin(), ForbiddenActions.end(), actionId) != ForbiddenActions.end();
}

// Asked for each candidate while listening. If ForbiddenActions holds 7 and the pressed key is
// bound to action 7 in the edited map, the key is refused even if the page would permit it.
bool SettingsRemapMenu::OnIsElementAllowed(const platform::InputElementCandidate& element) {
    if (_controllerMap)
        for (const ActionElementMap& bound : _controllerMap->ElementMapsForElement(element.ToElementMap()))
            if (IsForbidden(bound.ActionId)) return false;
    return IsPermitted(element.IdentifierName());
}

void SettingsRemapMenu::OnInputMapped(const platform::InputMappedInfo& mapped) {
    _inputMapper.Stop();
    platform::ControllerMap* target = _replaceTargetMapping.controllerMap;
    // Only a binding in a different map is deleted here; within the same map the mapper was
    // already given the id to replace.
    if (target && target != mapped.Map) target->DeleteElementMap(_replaceTargetMapping.actionElementMapId);
    // The key leaves whatever else held it, so it does one thing only; that action's row shows "unmapped".
    if (mapped.Map)
        for (const ActionElementMap& other : mapped.Conflicts)
            if (!IsForbidden(other.ActionId)) mapped.Map->DeleteElementMap(other.Id);
    _replaceTargetMapping = {};
    EventManager::TriggerEvent(KeybindingEvent(KeybindingEventTypes::Reassign, mapped));
}

// Runs for every way listening can end, as the reason is dropped in OnEnable. The redraw waits for
// Update, so that it sees the map after OnInputMapped has finished its deletions.
void SettingsRemapMenu::OnStopped() {
    _redrawNextFrame = true;
    // At once rather than next frame: a page switched off while listening gets no next frame, and the menus
    // would stop answering.
    SetUIMapEnabled(true);
}

void SettingsRemapMenu::SetUIMapEnabled(bool enabled) {
    if (_controllerMapUI) _controllerMapUI->Enabled = enabled;
}

void SettingsRemapMenu::ResetSettings() {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (!service || !service->IsReady()) return;
    // Listening ends before the defaults are loaded, so no key can be assigned to a map in the
    // middle of a reset.
    _inputMapper.Stop();
    service->ReloadDefaults(InputPlayerIds::Player1, Controller());
    // Fetched again after the reload, so the coming redraw reads the bindings from the current
    // maps.
    SetControllerMaps();
    _redrawNextFrame = true;
    EventManager::TriggerEvent(KeybindingEvent(KeybindingEventTypes::Reassign));
}

// Rebinding and resetting do not call the store themselves; this is the step that does.
void SettingsRemapMenu::SaveSettings() {
    platform::InputMapping* service = platform::InputMapping::Current();
    if (service && service->IsReady()) service->UserDataStore().Save();
}

}  // namespace GameEngine
