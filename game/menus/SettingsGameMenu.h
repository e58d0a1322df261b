#pragma once
// The desktop game page: language, window size, full screen and quality. Like the video page its choices are
// staged and the apply button shows only while they differ from the stored settings; the sizes come without
// refresh rates, so saving here stores a rate of 0. A page may leave rows out (the language page has only the
// language row): a missing row is neither compared nor saved.

#include <string>
#include <vector>

#include "game/menus/EventSystemNavigationMenu.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/ToggleSelector.h"
#include "game/settings/SettingsManager.h"
#include "platform/localization/Language.h"

namespace GameEngine {

class SettingsGameMenu : public EventSystemNavigationMenu {
public:
    std::string QualityTermPrefix = "Menu_Options_Video_Quality_Term_";
    std::string LanguageTermPrefix = "Menu_Options_Language_Term_";
    platform::Ref<HorizontalSelector> LanguageControl;
    platform::Ref<ToggleSelector> FullScreenToggle;
    platform::Ref<HorizontalSelector> ResolutionDropdown;
    platform::Ref<HorizontalSelector> QualityDropdown;
    platform::Ref<ButtonSelector> ApplyButton;

    std::string TypeName() const override { return "SettingsGameMenu"; }

    void OnEnable() override;
    virtual void RedrawUI();
    virtual void SetLanguage(int index);
    virtual void SetFullScreen(bool fullScreen);
    virtual void SetResolution(int index);
    virtual void SetQuality(int index);
    virtual void CheckChanges();
    virtual void SaveSettings();

    const std::vector<platform::Language>& ShownLanguages() const { return _languages; }
    const std::vector<ScreenResolution>& ShownResolutions() const { return _resolutions; }

private:
    platform::Language SelectedLanguage() const;

    std::vector<platform::Language> _languages;
    std::vector<ScreenResolution> _resolutions;
    std::vector<std::string> _qualities;
    bool _resolutionsFromScreen = false;
};

}  // namespace GameEngine
