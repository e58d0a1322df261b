#pragma once
// The video page: resolution with its refresh rate, full screen and quality. The choices are staged; the apply
// button shows only while they differ from the stored settings and writes and applies them all at once.

#include <string>
#include <vector>

#include "game/menus/EventSystemNavigationMenu.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/ToggleSelector.h"
#include "game/settings/SettingsManager.h"

namespace GameEngine {

class SettingsVideoMenu : public EventSystemNavigationMenu {
public:
    std::string QualityTermPrefix = "Menu_Options_Video_Quality_Term_";
    platform::Ref<ToggleSelector> FullScreenToggle;
    platform::Ref<HorizontalSelector> ResolutionDropdown;
    platform::Ref<HorizontalSelector> QualityDropdown;
    platform::Ref<ButtonSelector> ApplyButton;

    std::string TypeName() const override { return "SettingsVideoMenu"; }

    void OnEnable() override;
    virtual void RedrawUI();
    virtual void SetFullScreen(bool fullScreen);
    virtual void SetResolution(int index);
    virtual void SetQuality(int index);
    virtual void CheckChanges();
    virtual void SaveSettings();

    const std::vector<ScreenResolution>& ShownResolutions() const { return _resolutions; }

private:
    // The list follows the toggle: window sizes in a window, the display's modes in full screen.
    void FillResolutions(bool fullScreen, const GameSettings& match);

    std::vector<ScreenResolution> _resolutions;
    std::vector<std::string> _qualities;
    bool _resolutionsFromScreen = false;
};

}  // namespace GameEngine
