/*
 * Fills the option rows from the stored settings, compares them with those settings on each change
 * and writes them back on apply. RedrawUI builds the lists and the rows together, because a row
 * reports only an index, which SelectedLanguage and SettingsMenuLists::Selected turn back into a
 * value. The row callbacks all end in CheckChanges, and SaveSettings finishes with another
 * RedrawUI.
 */
#include "game/menus/SettingsGameMenu.h"

#include "game/localization/LocalizationController.h"
#include "game/menus/SettingsMenuLists.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

void SettingsGameMenu::OnEnable() { RedrawUI(); }

void SettingsGameMenu::RedrawUI() {
    const GameSettings& stored = SettingsManager::Instance().Settings;

    // _languages and names grow in step, so a row index is valid for both.
    _languages.clear();
    std::vector<std::string> names;
    int languageIndex = 0;
    if (const LanguageSource* source = LocalizationController::GetSource()) {
        for (const LanguageSetting& setting : source->Languages) {
            // The size before the push is the index this entry will get: with two languages
            // already listed, a match here gives 2. A stored language the source lacks leaves the
            // index at 0.
            if (setting.Language == stored.Language) languageIndex = static_cast<int>(_languages.size());
            _languages.push_back(setting.Language);
            const std::string_view name = platform::Languages::NameOf(setting.Language);
            names.push_back(SettingsMenuLists::TermTextOr(LanguageTermPrefix + std::string(name), name));
        }
    }
    if (HorizontalSelector* row = LanguageControl.Get())
        row->Initialize(std::move(names), languageIndex, [this](int index) { SetLanguage(index); });

    // A window size is what the player picks here, so the full-screen modes only add their sizes.
    _resolutions = SettingsMenuLists::ResolutionList(stored.FullScreen, true, stored, _resolutionsFromScreen);
    // Labels and start index both come from _resolutions, so the row's index can be used on that
    // list directly.
    if (HorizontalSelector* row = ResolutionDropdown.Get())
        row->Initialize(SettingsMenuLists::ResolutionLabels(_resolutions),
                        SettingsMenuLists::StoredResolutionIndex(_resolutions, stored, true),
                        [this](int index) { SetResolution(index); });
    // This must come last: it ends with CheckChanges, which reads the language and resolution rows
    // set up above.
    SettingsMenuLists::FillDisplayRows(*this, stored, _qualities);
}

platform::Language SettingsGameMenu::SelectedLanguage() const {
    const HorizontalSelector* row = LanguageControl.Get();
    const int index = row ? row->SelectedIndex() : -1;
    // With no row or no valid index the stored language is returned, so CheckChanges sees no
    // difference in it.
    if (index < 0 || index >= static_cast<int>(_languages.size()))
        return SettingsManager::Instance().Settings.Language;
    return _languages[static_cast<size_t>(index)];
}

// The four setters ignore their argument because CheckChanges reads every row afresh. Changing a
// row and then changing it back therefore hides the apply button again.
void SettingsGameMenu::SetLanguage(int /*index*/) { CheckChanges(); }
void SettingsGameMenu::SetFullScreen(bool /*fullScreen*/) { CheckChanges(); }
void SettingsGameMenu::SetResolution(int /*index*/) { CheckChanges(); }
void SettingsGameMenu::SetQuality(int /*index*/) { CheckChanges(); }

void SettingsGameMenu::CheckChanges() {
    const GameSettings& stored = SettingsManager::Instance().Settings;
    bool changed = SelectedLanguage() != stored.Language;
    if (const ToggleSelector* toggle = FullScreenToggle.Get()) changed |= toggle->IsOn() != stored.FullScreen;
    if (_resolutionsFromScreen && ResolutionDropdown.Get()) {
        const ScreenResolution r = SettingsMenuLists::Selected(_resolutions, ResolutionDropdown.Get());
        changed |= r.Width != stored.ScreenResolutionWidth || r.Height != stored.ScreenResolutionHeight;
    }
    if (const HorizontalSelector* row = QualityDropdown.Get()) changed |= row->SelectedIndex() != stored.QualityLevel;
    if (ButtonSelector* apply = ApplyButton.Get()) apply->GetGameObject().SetActive(changed);
}

void SettingsGameMenu::SaveSettings() {
    SettingsManager& settings = SettingsManager::Instance();
    // A missing row must be skipped here, or the setter would be called for a setting this page
    // does not offer.
    if (LanguageControl.Get()) settings.SetLanguage(SelectedLanguage(), false, false);
    if (_resolutionsFromScreen && ResolutionDropdown.Get()) {
        const ScreenResolution r = SettingsMenuLists::Selected(_resolutions, ResolutionDropdown.Get());
        settings.SetResolution(r.Width, r.Height, 0, false, false);
    }
    if (const ToggleSelector* toggle = FullScreenToggle.Get()) settings.SetFullScreen(toggle->IsOn(), false, false, false);
    if (const HorizontalSelector* row = QualityDropdown.Get()) settings.SetQualityLevel(row->SelectedIndex(), false, false);
    settings.SaveSettings();
    // The redraw reads the stored settings again and repeats the comparison that shows or hides
    // the apply button.
    RedrawUI();
}

}  // namespace GameEngine
