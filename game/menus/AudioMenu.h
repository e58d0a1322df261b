#pragma once
// The audio page: master, music and sound-effect volume. A slider is heard at once (the setting is applied and
// kept in the preference store as it moves); the settings file is written only by SaveSettings.

#include <string>

#include "game/menus/EventSystemNavigationMenu.h"
#include "game/menus/SliderSelector.h"
#include "game/settings/SettingsManager.h"

namespace GameEngine {

class AudioMenu : public EventSystemNavigationMenu {
public:
    platform::Ref<SliderSelector> MasterVolume;
    platform::Ref<SliderSelector> MusicVolume;
    platform::Ref<SliderSelector> SoundVolume;

    std::string TypeName() const override { return "AudioMenu"; }

    void OnEnable() override;
    virtual void Initialize();
    virtual void RedrawUI();
    virtual void SetMasterVolume(float volume);
    virtual void SetMusicVolume(float volume);
    virtual void SetSfxVolume(float volume);
    virtual void SaveSettings();

    // The three sliders of a page, filled from the stored volumes and bound to the page's volume setters.
    template <class Page>
    static void InitializeVolumeSliders(Page& page, SliderSelector* master, SliderSelector* music,
                                        SliderSelector* sound) {
        const GameSettings& stored = SettingsManager::Instance().Settings;
        if (master) master->Initialize(stored.MasterVolume, [&page](float v) { page.SetMasterVolume(v); });
        if (music) music->Initialize(stored.MusicVolume, [&page](float v) { page.SetMusicVolume(v); });
        if (sound) sound->Initialize(stored.SfxVolume, [&page](float v) { page.SetSfxVolume(v); });
    }
};

}  // namespace GameEngine
