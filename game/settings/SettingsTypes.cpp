#include "game/settings/SettingsTypes.h"

#include "game/settings/SettingsManager.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterSettingsTypes(platform::TypeRegistry& registry) {
    // Content changes a value and applies it; saving is its own operation, as the menus do it.
    registry.Register<SettingsManager>("SettingsManager")
        .Operation("SetQualityLevel", +[](SettingsManager& m, int level) { m.SetQualityLevel(level); })
        .Operation("SetFullScreen", +[](SettingsManager& m, bool on) { m.SetFullScreen(on); })
        .Operation("SetMasterVolume", +[](SettingsManager& m, float volume) { m.SetMasterVolume(volume); })
        .Operation("SetMusicVolume", +[](SettingsManager& m, float volume) { m.SetMusicVolume(volume); })
        .Operation("SetSfxVolume", +[](SettingsManager& m, float volume) { m.SetSfxVolume(volume); })
        .Operation("SaveSettings", +[](SettingsManager& m) { m.SaveSettings(); })
        .Operation("ResetSettings", +[](SettingsManager& m) { m.ResetSettings(); });
}

}  // namespace GameEngine
