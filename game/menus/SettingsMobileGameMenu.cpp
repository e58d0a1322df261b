/*
 * Fills the touch page's rows from the stored settings and passes the player's choices back to
 * SettingsManager. The entry lists are built once, then each redraw filters them down to the
 * entries that have a text, and the selectors' indices count in those filtered lists. The type row
 * has to be filled before the position row, because the positions on offer depend on the type
 * selected there. Saving reads both rows again, so what they show is what gets stored.
 */
#include "game/menus/SettingsMobileGameMenu.h"

#include "game/menus/AudioMenu.h"
#include "game/menus/SettingsMenuLists.h"
#include "game/settings/SettingsManager.h"

namespace GameEngine {

void SettingsMobileGameMenu::Awake() { Initialize(); }

void SettingsMobileGameMenu::Initialize() {
    // Awake, OnEnable and RedrawUI all call this, in whatever order they come; a filled type list
    // means the work is done.
    if (!_controllerTypes.empty()) return;
    _controllerTypes = {std::string(_controllerTypeArrows), std::string(_controllerTypeJoystick)};
    _controllerPositionJoystick = {std::string(_controllerPositionRight), std::string(_controllerPositionLeft)};
    _controllerPositionArrows = {std::string(_controllerPositionRight), std::string(_controllerPositionLeft),
                                 std::string(_controllerPositionMixed)};
}

void SettingsMobileGameMenu::OnEnable() {
    Initialize();
    RedrawUI();
}

// With entries Right, Left, Mixed and no text for Left, `shown` becomes Right, Mixed, and a stored
// Mixed gives `selected` 1. A stored Left matches nothing shown and leaves it at 0, which is
// Right.
void SettingsMobileGameMenu::Shown(const std::vector<std::string>& entries, const std::string& prefix,
                                   const std::string& stored, std::vector<std::string>& shown,
                                   std::vector<std::string>& labels, int& selected) const {
    shown.clear();
    labels.clear();
    selected = 0;
    for (const std::string& entry : entries) {
        std::optional<std::string> text = SettingsMenuLists::TermText(prefix + entry);
        if (!text) continue;
        // The size before the push is the index this entry is about to get.
        if (entry == stored) selected = static_cast<int>(shown.size());
        shown.push_back(entry);
        labels.push_back(std::move(*text));
    }
}

void SettingsMobileGameMenu::FillPositions(const std::string& stored) {
    // With no type row or no type shown, the joystick positions are used.
    const bool arrows = !_shownTypes.empty() && ControllerType.Get() &&
                        _shownTypes[static_cast<size_t>(ControllerType->SelectedIndex())] == _controllerTypeArrows;
    std::vector<std::string> labels;
    int selected = 0;
    Shown(arrows ? _controllerPositionArrows : _controllerPositionJoystick, ControllerPositionTermPrefix, stored,
          _shownPositions, labels, selected);
    if (HorizontalSelector* row = ControllerPosition.Get())
        row->Initialize(std::move(labels), selected, [this](int index) { SetControllerPosition(index); });
}

void SettingsMobileGameMenu::RedrawUI() {
    Initialize();
    const GameSettings& stored = SettingsManager::Instance().Settings;
    std::vector<std::string> labels;
    int selected = 0;
    Shown(_controllerTypes, ControllerTypeTermPrefix, stored.ControllerType, _shownTypes, labels, selected);
    if (HorizontalSelector* row = ControllerType.Get())
        row->Initialize(std::move(labels), selected, [this](int index) { SetControllerType(index); });
    // Must follow the type row's Initialize, since FillPositions reads that row's selected index.
    FillPositions(stored.ControllerPosition);
    AudioMenu::InitializeVolumeSliders(*this, MasterVolume.Get(), MusicVolume.Get(), SoundVolume.Get());
}

void SettingsMobileGameMenu::SetControllerType(int index) {
    if (index < 0 || index >= static_cast<int>(_shownTypes.size())) return;
    SettingsManager::Instance().SetControllerType(_shownTypes[static_cast<size_t>(index)], false, false);
    // Arrows offer Mixed and the joystick does not, so a new type needs the position row rebuilt.
    RedrawUI();
}

void SettingsMobileGameMenu::SetControllerPosition(int index) {
    if (index < 0 || index >= static_cast<int>(_shownPositions.size())) return;
    SettingsManager::Instance().SetControllerPosition(_shownPositions[static_cast<size_t>(index)], false, false);
}

void SettingsMobileGameMenu::SetMasterVolume(float volume) {
    SettingsManager::Instance().SetMasterVolume(volume, true, false);
}
void SettingsMobileGameMenu::SetMusicVolume(float volume) {
    SettingsManager::Instance().SetMusicVolume(volume, true, false);
}
void SettingsMobileGameMenu::SetSfxVolume(float volume) {
    SettingsManager::Instance().SetSfxVolume(volume, true, false);
}

// Stores what the rows show, even where a row fell back to its first entry: a stored Mixed under
// Joystick is shown, and so saved, as Right.
void SettingsMobileGameMenu::SaveSettings() {
    SettingsManager& settings = SettingsManager::Instance();
    const HorizontalSelector* type = ControllerType.Get();
    const HorizontalSelector* position = ControllerPosition.Get();
    if (type && type->SelectedIndex() >= 0 && type->SelectedIndex() < static_cast<int>(_shownTypes.size()))
        settings.SetControllerType(_shownTypes[static_cast<size_t>(type->SelectedIndex())], false, false);
    if (position && position->SelectedIndex() >= 0 &&
        position->SelectedIndex() < static_cast<int>(_shownPositions.size()))
        settings.SetControllerPosition(_shownPositions[static_cast<size_t>(position->SelectedIndex())], true, false);
    settings.SaveSettings();
}

}  // namespace GameEngine
