/*
 * Shows the stored video settings and stages changes in the controls themselves, with no separate
 * copy of the pending values. Each change goes through CheckChanges, which compares the controls
 * with the stored settings to show or hide the apply button. Saving hands the control values to
 * SettingsManager, saves once and redraws from what is then stored.
 */
#include "game/menus/SettingsVideoMenu.h"

#include "game/menus/SettingsMenuLists.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void SettingsVideoMenu::OnEnable() {
    RedrawUI();
}

void SettingsVideoMenu::FillResolutions(bool fullScreen, const GameSettings& match) {
    // Also sets _resolutionsFromScreen; while that is false, the resolution is neither compared
    // nor saved.
    _resolutions = SettingsMenuLists::ResolutionList(fullScreen, false, match, _resolutionsFromScreen);
    if (HorizontalSelector* row = ResolutionDropdown.Get())
        row->Initialize(SettingsMenuLists::ResolutionLabels(_resolutions),
                        SettingsMenuLists::StoredResolutionIndex(_resolutions, match, false),
                        [this](int index) { SetResolution(index); });
}

void SettingsVideoMenu::RedrawUI() {
    const GameSettings& stored = SettingsManager::Instance().Settings;
    FillResolutions(stored.FullScreen, stored);
    SettingsMenuLists::FillDisplayRows(*this, stored, _qualities);
}

void SettingsVideoMenu::SetFullScreen(bool fullScreen) {
    // Keep the chosen size selected when the other mode offers it too.
    GameSettings match = SettingsManager::Instance().Settings;
    // Read before FillResolutions replaces the list that the selected index counts in.
    const ScreenResolution chosen = SettingsMenuLists::Selected(_resolutions, ResolutionDropdown.Get());
    if (chosen.Width > 0) {
        match.ScreenResolutionWidth = chosen.Width;
        match.ScreenResolutionHeight = chosen.Height;
        // Window sizes are matched with a rate of 0: 1920x1080 at 60 is looked up as 1920x1080 at
        // 0 when leaving full screen.
        match.ScreenRefreshRate = fullScreen ? chosen.RefreshRate : 0;
    }
    FillResolutions(fullScreen, match);
    CheckChanges();
}

void SettingsVideoMenu::SetResolution(int /*index*/) { CheckChanges(); }

void SettingsVideoMenu::SetQuality(int /*index*/) { CheckChanges(); }

// Compares afresh each time, so going back to the stored values hides the button again. With a
// stored rate of 60, choosing 144 at the same size counts as a change; with a stored rate of 0 it
// does not.
void SettingsVideoMenu::CheckChanges() {
    const GameSettings& stored = SettingsManager::Instance().Settings;
    bool changed = false;
    if (const ToggleSelector* toggle = FullScreenToggle.Get()) changed |= toggle->IsOn() != stored.FullScreen;
    if (_resolutionsFromScreen && ResolutionDropdown.Get()) {
        const ScreenResolution r = SettingsMenuLists::Selected(_resolutions, ResolutionDropdown.Get());
        changed |= r.Width != stored.ScreenResolutionWidth || r.Height != stored.ScreenResolutionHeight;
        // A rate of 0 was stored by the game page, which does not choose one.
        changed |= stored.ScreenRefreshRate != 0 && r.RefreshRate != stored.ScreenRefreshRate;
    }
    if (const HorizontalSelector* row = QualityDropdown.Get()) changed |= row->SelectedIndex() != stored.QualityLevel;
    if (ButtonSelector* apply = ApplyButton.Get()) apply->GetGameObject().SetActive(changed);
}

void SettingsVideoMenu::SaveSettings() {
    SettingsManager& settings = SettingsManager::Instance();
    if (_resolutionsFromScreen && ResolutionDropdown.Get()) {
        const ScreenResolution r = SettingsMenuLists::Selected(_resolutions, ResolutionDropdown.Get());
        settings.SetResolution(r.Width, r.Height, r.RefreshRate, false, false);
    }
    if (const ToggleSelector* toggle = FullScreenToggle.Get()) settings.SetFullScreen(toggle->IsOn(), false, false, false);
    if (const HorizontalSelector* row = QualityDropdown.Get()) settings.SetQualityLevel(row->SelectedIndex(), false, false);
    // The setters above only hand over values; this one call saves them together.
    settings.SaveSettings();
    RedrawUI();
}

}  // namespace GameEngine
