/*
 * Refills the sliders from the stored settings each time the page is enabled, and passes slider
 * moves and the save request on to the settings manager.
 */
#include "game/menus/AudioMenu.h"

#include "game/settings/SettingsManager.h"

namespace GameEngine {

void AudioMenu::OnEnable() { Initialize(); }

void AudioMenu::Initialize() { RedrawUI(); }

void AudioMenu::RedrawUI() {
    // The callbacks keep a reference to this page and call its virtual setters, so a derived
    // page's override receives the moves.
    InitializeVolumeSliders(*this, MasterVolume.Get(), MusicVolume.Get(), SoundVolume.Get());
}

void AudioMenu::SetMasterVolume(float volume) { SettingsManager::Instance().SetMasterVolume(volume, true, false); }
void AudioMenu::SetMusicVolume(float volume) { SettingsManager::Instance().SetMusicVolume(volume, true, false); }
void AudioMenu::SetSfxVolume(float volume) { SettingsManager::Instance().SetSfxVolume(volume, true, false); }

void AudioMenu::SaveSettings() { SettingsManager::Instance().SaveSettings(); }

}  // namespace GameEngine
