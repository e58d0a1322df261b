#pragma once
// Owns the player's video, audio, language and touch-control settings: reads Settings/Game once at start, checks
// every stored value and fills what is missing or unusable from the start-up state of the engine and the managers
// (rewriting the file then), applies all of it, and writes it again when a menu saves. The three volumes are also
// kept in the preference store, so the splash screen can set the volume before this file is read.
// A persistent manager: the first copy lives for the whole run.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/PersistentSingleton.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GameSettingsSerializable.h"
#include "platform/localization/Language.h"

namespace GameEngine {

// A display size and its refresh rate (0 = unknown), as the video menu lists them.
struct ScreenResolution {
    int Width = 0;        ///< pixels
    int Height = 0;       ///< pixels
    int RefreshRate = 0;  ///< hertz
};

class SettingsManager : public PersistentSingleton<SettingsManager> {
public:
    using ApplyOperation = void (SettingsManager::*)();

    static constexpr std::string_view PP_MASTERVOLUME = "GAMEENGINE_PREFS_MASTERVOLUME";
    static constexpr std::string_view PP_MUSICVOLUME = "GAMEENGINE_PREFS_MUSICVOLUME";
    static constexpr std::string_view PP_SFXVOLUME = "GAMEENGINE_PREFS_SFXVOLUME";
    static constexpr std::string_view PP_SWIPETUTORIALSHOWN = "GAMEENGINE_GAME_SWIPETUTORIALSHOWN";
    static constexpr std::string_view _saveFolderName = "Settings/";
    static constexpr std::string_view _saveFileName = "Game";
    // Larger than any display sold; a stored size beyond it is damage, not a wish.
    static constexpr int MaxResolution = 16384;
    static constexpr int MaxRefreshRate = 1000;

    /// The live settings.
    GameSettings Settings;
    /// The start-up state of engine and managers, captured before anything stored is applied.
    GameSettings DefaultSettings;

    std::string TypeName() const override { return "SettingsManager"; }

    void Awake() override;
    void OnDestroy() override;

    virtual void ApplySettings();
    virtual void ApplyLanguage();
    virtual void ApplyQualityLevel();
    virtual void ApplyFullScreen();
    virtual void ApplyResolution();
    virtual void ApplyMasterVolume();
    virtual void ApplyMusicVolume();
    virtual void ApplySfxVolume();
    virtual void ApplyControllerType();
    virtual void ApplyControllerPosition();
    // Runs `apply` when given and `applySetting`, then saves when `saveSettings`.
    virtual void SettingsChanged(bool applySetting, ApplyOperation apply, bool saveSettings);

    virtual void SetLanguage(platform::Language language, bool applySetting = true, bool saveSettings = false);
    virtual void SetQualityLevel(int qualityLevel, bool applySetting = true, bool saveSettings = false);
    virtual void SetFullScreen(bool fullScreen, bool applySetting = true, bool saveSettings = false,
                               bool changeResolutionToDefaultOnFullScreen = false);
    virtual void SetResolution(const ScreenResolution& resolution, bool applySetting = true,
                               bool saveSettings = false);
    virtual void SetResolution(int width, int height, int refreshRate, bool applySetting = true,
                               bool saveSettings = false);
    virtual void SetMasterVolume(float volume, bool applySetting = true, bool saveSettings = false);
    virtual void SetMusicVolume(float volume, bool applySetting = true, bool saveSettings = false);
    virtual void SetSfxVolume(float volume, bool applySetting = true, bool saveSettings = false);
    virtual void SetControllerType(const std::string& controllerType, bool applySetting = true,
                                   bool saveSettings = false);
    virtual void SetControllerPosition(const std::string& controllerPosition, bool applySetting = true,
                                       bool saveSettings = false);

    virtual void LoadAllSettings();
    virtual GameSettings LoadSettings(std::string_view fileName);
    virtual GameSettings LoadDefaultSettings();
    virtual GameSettingsSerializable SerializeSettings(const GameSettings& settings);
    // Fills every member without a value from the current state; true when it filled anything.
    virtual bool SetDefaultSettingsIfNeeded(GameSettingsSerializable& settings);
    virtual GameSettings CopySettingsFromSerialized(const GameSettingsSerializable& settings);
    // Drops (one warning each) every stored value the game cannot use and clamps a volume above 1; true when it
    // changed anything, so the caller rewrites the file.
    virtual bool CheckStoredSettings(GameSettingsSerializable& settings, std::string_view fileName);
    virtual void SaveSettings();
    virtual void SaveSettings(const GameSettings& settings, std::string_view fileName);
    virtual void SaveSettings(const GameSettingsSerializable& settings, std::string_view fileName);
    virtual void ResetSettings();
    virtual void ResetSettings(std::string_view fileName);

    // The preference store, for flags and the volumes. A getter gives false and leaves `value` alone when the key
    // is absent or holds another type; setters swallow every failure of the store.
    static bool GetCachedFloat(std::string_view key, float& value);
    static bool GetCachedString(std::string_view key, std::string& value);
    static bool GetCachedInt(std::string_view key, int& value);
    static void SetCachedInt(std::string_view key, int value);
    static void SetCachedFloat(std::string_view key, float value);
    static void SetCachedString(std::string_view key, std::string_view value);
    static void ResetAllSettings();

    // What the video menu offers, smallest first: in a window the common window sizes that fit the display (the
    // display's own size last); in full screen the display's modes, each size and rate once.
    static std::vector<ScreenResolution> Resolutions(bool fullScreen);
    // "1920 x 1080 @ 60 Hz", or "1920 x 1080" for a rate the display does not say.
    static std::string ResolutionLabel(const ScreenResolution& resolution);

private:
    // A level brings its own input manager, which starts with the default touch scheme: it gets the player's.
    void SceneLoaded();

    int _sceneLoadedToken = 0;
};

}  // namespace GameEngine
