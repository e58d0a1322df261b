/*
 * Moves the settings between three places: the optional-valued struct stored in the file, the
 * plain live Settings, and the engine and managers that act on them. Loading checks the stored
 * struct, fills its gaps from the current state and copies it into Settings; only after
 * DefaultSettings is captured does ApplySettings push the values out. A setter writes Settings,
 * then goes through SettingsChanged, which can apply that one value and can save. The no-argument
 * SaveSettings writes the file and applies everything again.
 */
#include "game/settings/SettingsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "game/core/FileManager.h"
#include "game/core/StringExtensions.h"
#include "game/input/InputManager.h"
#include "game/input/MovementControls.h"
#include "game/localization/LocalizationController.h"
#include "game/sound/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PreferenceStore.h"

namespace GameEngine {

namespace {

using platform::Language;
using platform::Log;

// Member names in number order: the settings store a scheme by its name.
constexpr std::array<std::string_view, 2> ControlNames{"Joystick", "Arrows"};
// The index of a name here is cast straight to MovementControlsPosition, as the one above is to
// MovementControls, so the order must match the enums' numbers: Left is 2.
constexpr std::array<std::string_view, 3> PositionNames{"Mixed", "Right", "Left"};

template <std::size_t N>
std::optional<int> MemberIndex(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// The reverse of MemberIndex, for numbers taken from the input manager. A number outside the table
// falls back to the first name: 2 with ControlNames gives "Joystick".
template <std::size_t N>
std::string MemberName(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? std::string(names[static_cast<std::size_t>(index)])
                                                              : std::string(names[0]);
}

bool Blank(const std::optional<std::string>& text) { return !text || StringExtensions::IsNullOrWhiteSpace(*text); }

bool IsLanguageMember(std::int32_t number) {
    for (const platform::LanguageInfo& info : platform::Languages::All())
        if (static_cast<std::int32_t>(info.Value) == number) return info.Value != Language::Unknown;
    return false;
}

// A key of another type reads as absent: reading it with two different fallbacks tells the two apart without a
// conversion. The caller's value is touched only when the key holds one of this type.
template <class T, class Read>
bool ReadCached(std::string_view key, T& value, Read read) {
    const platform::PreferenceStore& store = platform::PreferenceStore::Default();
    if (!store.HasKey(key)) return false;
    // With float fallbacks 0 and 1, a stored 0.5 reads as 0.5 twice and is taken, and a stored 0
    // reads as 0 twice; a text under the key reads as 0, then 1, and is refused. A stored NaN is
    // refused as well, as it never equals itself.
    T first = read(store, key, true);
    if (first != read(store, key, false)) return false;
    value = std::move(first);
    return true;
}

// The shortest text that reads back as the same float: 1.5 stays "1.5" where std::to_string would
// give "1.500000".
std::string Number(float value) { return fmt::format("{}", value); }

}  // namespace

// ---- life ----

void SettingsManager::Awake() {
    PersistentSingleton<SettingsManager>::Awake();
    if (!_enabled) return;
    LoadAllSettings();
    // Added after loading, so the first scene event finds Settings filled. The callback holds a
    // bare this, so the token must be kept for OnDestroy to remove it before the object is gone.
    _sceneLoadedToken = platform::SceneManager::AddSceneLoadedListener([this](const std::string&) { SceneLoaded(); });
}

// Token 0 means no listener was added, as for a copy that stopped early in Awake; it is set back
// to 0 so that a second call removes nothing.
void SettingsManager::OnDestroy() {
    if (_sceneLoadedToken != 0) platform::SceneManager::RemoveSceneLoadedListener(_sceneLoadedToken);
    _sceneLoadedToken = 0;
}

void SettingsManager::SceneLoaded() {
    // ApplyControllerType also applies the placement, so one call gives the new input manager
    // both. Without an input manager nothing is done, not even the warning for a bad name.
    if (InputManager::TryGetInstance()) ApplyControllerType();
}

// ---- apply ----

void SettingsManager::ApplySettings() {
    ApplyLanguage();
    ApplyResolution();
    ApplyFullScreen();
    ApplyQualityLevel();
    ApplyMusicVolume();
    ApplySfxVolume();
    ApplyMasterVolume();
    ApplyControllerType();
    ApplyControllerPosition();
}

void SettingsManager::ApplyLanguage() {
    // A language the run is forced to (--language, a replay) wins over the player's stored one.
    if (LocalizationController::ForcedLanguage()) return;
    LocalizationController::SetLanguage(Settings.Language, false);
}

void SettingsManager::ApplyQualityLevel() { platform::QualitySettings::SetQualityLevel(Settings.QualityLevel); }

void SettingsManager::ApplyFullScreen() { platform::Screen::SetFullScreen(Settings.FullScreen); }

// Passes the full-screen flag along with the size, so Settings.FullScreen must be up to date
// before this runs.
void SettingsManager::ApplyResolution() {
    platform::Screen::SetResolution(Settings.ScreenResolutionWidth, Settings.ScreenResolutionHeight,
                                    Settings.FullScreen);
}

void SettingsManager::ApplyMasterVolume() { SoundManager::Instance().SetMasterVolume(Settings.MasterVolume); }

void SettingsManager::ApplyMusicVolume() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->SetMusicVolume(Settings.MusicVolume);
}

void SettingsManager::ApplySfxVolume() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->SetSfxVolume(Settings.SfxVolume);
}

// SetControllerType stores names unchecked, so a bad one can reach this point; it leaves the input
// manager's scheme alone, yet the placement is still applied below.
void SettingsManager::ApplyControllerType() {
    std::optional<int> control = MemberIndex(ControlNames, Settings.ControllerType);
    if (!control) {
        Log::Warning("SettingsManager: controller type \"" + Settings.ControllerType +
                     "\" is not a movement scheme (expected Joystick or Arrows); the scheme stays");
    } else if (InputManager* input = InputManager::TryGetInstance()) {
        input->MovementControl = static_cast<MovementControls>(*control);
    }
    ApplyControllerPosition();
}

void SettingsManager::ApplyControllerPosition() {
    std::optional<int> position = MemberIndex(PositionNames, Settings.ControllerPosition);
    if (!position) {
        Log::Warning("SettingsManager: controller position \"" + Settings.ControllerPosition +
                     "\" is not a placement (expected Mixed, Right or Left); the placement stays");
    }
    // An unknown name does not end the method: ControlsModeDetection still has to run once both
    // fields are written, because ApplyControllerType makes no call of its own to it.
    InputManager* input = InputManager::TryGetInstance();
    if (!input) return;
    if (position) input->MovementControlPosition = static_cast<MovementControlsPosition>(*position);
    input->ControlsModeDetection();
}

// The setters hand in the apply step as a member pointer; the call through it is virtual, so an
// override in a derived class is the one that runs. Saving ends in a full ApplySettings, so
// saveSettings applies everything even when applySetting is false.
void SettingsManager::SettingsChanged(bool applySetting, ApplyOperation apply, bool saveSettings) {
    if (apply != nullptr && applySetting) (this->*apply)();
    if (saveSettings) SaveSettings();
}

// ---- setters ----

void SettingsManager::SetLanguage(Language language, bool applySetting, bool saveSettings) {
    // The run's forced language (--language, a replay) outranks the stored one at start, not the player's choice
    // in a menu: once the player picks, the pick is what shows.
    LocalizationController::SetForcedLanguage(std::nullopt);
    Settings.Language = language;
    SettingsChanged(applySetting, &SettingsManager::ApplyLanguage, saveSettings);
}

void SettingsManager::SetQualityLevel(int qualityLevel, bool applySetting, bool saveSettings) {
    Settings.QualityLevel = qualityLevel;
    SettingsChanged(applySetting, &SettingsManager::ApplyQualityLevel, saveSettings);
}

void SettingsManager::SetFullScreen(bool fullScreen, bool applySetting, bool saveSettings,
                                    bool changeResolutionToDefaultOnFullScreen) {
    Settings.FullScreen = fullScreen;
    if (fullScreen && changeResolutionToDefaultOnFullScreen) {
        Settings.ScreenResolutionWidth = DefaultSettings.ScreenResolutionWidth;
        Settings.ScreenResolutionHeight = DefaultSettings.ScreenResolutionHeight;
        Settings.ScreenRefreshRate = DefaultSettings.ScreenRefreshRate;
        // Passes false for saving so that the file is written at most once, by the call below,
        // after the size and the flag are both in place.
        SettingsChanged(applySetting, &SettingsManager::ApplyResolution, false);
    }
    SettingsChanged(applySetting, &SettingsManager::ApplyFullScreen, saveSettings);
}

void SettingsManager::SetResolution(const ScreenResolution& resolution, bool applySetting, bool saveSettings) {
    SetResolution(resolution.Width, resolution.Height, resolution.RefreshRate, applySetting, saveSettings);
}

void SettingsManager::SetResolution(int width, int height, int refreshRate, bool applySetting, bool saveSettings) {
    Settings.ScreenResolutionWidth = width;
    Settings.ScreenResolutionHeight = height;
    Settings.ScreenRefreshRate = refreshRate;
    SettingsChanged(applySetting, &SettingsManager::ApplyResolution, saveSettings);
}

void SettingsManager::SetMasterVolume(float volume, bool applySetting, bool saveSettings) {
    Settings.MasterVolume = volume;
    // Goes into the preference store at once, whether or not this call saves; SaveSettings is what
    // calls the store's Save. The music and effects setters work the same way.
    SetCachedFloat(PP_MASTERVOLUME, volume);
    SettingsChanged(applySetting, &SettingsManager::ApplyMasterVolume, saveSettings);
}

void SettingsManager::SetMusicVolume(float volume, bool applySetting, bool saveSettings) {
    Settings.MusicVolume = volume;
    SetCachedFloat(PP_MUSICVOLUME, volume);
    SettingsChanged(applySetting, &SettingsManager::ApplyMusicVolume, saveSettings);
}

void SettingsManager::SetSfxVolume(float volume, bool applySetting, bool saveSettings) {
    Settings.SfxVolume = volume;
    SetCachedFloat(PP_SFXVOLUME, volume);
    SettingsChanged(applySetting, &SettingsManager::ApplySfxVolume, saveSettings);
}

void SettingsManager::SetControllerType(const std::string& controllerType, bool applySetting, bool saveSettings) {
    Settings.ControllerType = controllerType;
    SettingsChanged(applySetting, &SettingsManager::ApplyControllerType, saveSettings);
}

void SettingsManager::SetControllerPosition(const std::string& controllerPosition, bool applySetting,
                                            bool saveSettings) {
    Settings.ControllerPosition = controllerPosition;
    SettingsChanged(applySetting, &SettingsManager::ApplyControllerPosition, saveSettings);
}

// ---- the file ----

void SettingsManager::LoadAllSettings() {
    // The order matters: LoadSettings may fill gaps and write the file but applies nothing, so the
    // state that LoadDefaultSettings reads next is still the start-up one. Applying first would
    // make the player's own values the defaults.
    Settings = LoadSettings(_saveFileName);
    DefaultSettings = LoadDefaultSettings();
    // The splash screen of the next run reads these before this file.
    SetCachedFloat(PP_MASTERVOLUME, Settings.MasterVolume);
    SetCachedFloat(PP_MUSICVOLUME, Settings.MusicVolume);
    SetCachedFloat(PP_SFXVOLUME, Settings.SfxVolume);
    ApplySettings();
}

GameSettings SettingsManager::LoadSettings(std::string_view fileName) {
    GameSettingsSerializable stored;
    bool keepFile = false;
    if (std::optional<GameSettingsSerializable> loaded =
            FileManager::Load<GameSettingsSerializable>(fileName, _saveFolderName)) {
        stored = std::move(*loaded);
    } else if (std::optional<std::filesystem::path> file = FileManager::ResolveFile(fileName, _saveFolderName)) {
        // A damaged file is moved aside by the store; one that could not be moved (or read) is still there and
        // still the player's: it is never written over.
        std::error_code ec;
        // A file that is plainly absent gives false and is created below. An error from the check
        // itself counts as present; ec is filled before the right-hand side is read.
        keepFile = std::filesystem::exists(*file, ec) || ec;
        if (keepFile)
            Log::Error("SettingsManager: \"" + file->string() +
                       "\" could not be read and stays as it is; this run's settings are not saved to it");
    }
    // Checking comes first because it empties the values it rejects, and filling then replaces
    // them: a stored refresh rate of 5000 is dropped, then set to the screen's current rate.
    // Separate variables make filling run even when checking returned true.
    const bool mended = CheckStoredSettings(stored, fileName);
    const bool filled = SetDefaultSettingsIfNeeded(stored);
    // This overload writes the given struct and nothing more. The no-argument SaveSettings would
    // write the Settings member, not yet loaded here, and apply it.
    if ((mended || filled) && !keepFile) SaveSettings(stored, fileName);
    return CopySettingsFromSerialized(stored);
}

bool SettingsManager::CheckStoredSettings(GameSettingsSerializable& s, std::string_view fileName) {
    bool changed = false;
    const std::string where = "SettingsManager: " + std::string(_saveFolderName) + std::string(fileName) + ": ";
    auto drop = [&](auto& member, std::string_view name, const std::string& held, std::string_view expected) {
        Log::Warning(where + std::string(name) + " holds " + held + " (expected " + std::string(expected) +
                     "); the start-up value is used and the file rewritten");
        member.reset();
        changed = true;
    };
    for (const std::string& note : s.ReadNotes) {
        Log::Warning(where + note + " (expected a nullable value); the start-up value is used and the file rewritten");
        changed = true;
    }
    if (s.Language && !IsLanguageMember(*s.Language))
        drop(s.Language, "Language", std::to_string(*s.Language), "a language of the enumeration");
    // The size is one choice: half of it alone would be a window nobody picked.
    const bool badWidth = s.ScreenResolutionWidth && (*s.ScreenResolutionWidth < 1 || *s.ScreenResolutionWidth > MaxResolution);
    const bool badHeight =
        s.ScreenResolutionHeight && (*s.ScreenResolutionHeight < 1 || *s.ScreenResolutionHeight > MaxResolution);
    // One bad side drops both. For a stored 0 x 1080 the warning names the whole size, the width
    // is dropped with that single line, the height is reset without a second one, and both are
    // later filled from the screen.
    if (badWidth || badHeight) {
        const std::string size = (s.ScreenResolutionWidth ? std::to_string(*s.ScreenResolutionWidth) : "none") + " x " +
                                 (s.ScreenResolutionHeight ? std::to_string(*s.ScreenResolutionHeight) : "none");
        drop(s.ScreenResolutionWidth, "ScreenResolution", size, "1 to 16384 pixels a side");
        s.ScreenResolutionHeight.reset();
    }
    if (s.ScreenRefreshRate && (*s.ScreenRefreshRate < 0 || *s.ScreenRefreshRate > MaxRefreshRate))
        drop(s.ScreenRefreshRate, "ScreenRefreshRate", std::to_string(*s.ScreenRefreshRate), "0 to 1000 hertz");
    if (s.QualityLevel && !platform::QualitySettings::IsValid(*s.QualityLevel))
        drop(s.QualityLevel, "QualityLevel", std::to_string(*s.QualityLevel),
             "0 to " + std::to_string(platform::QualitySettings::Count() - 1));
    for (auto [member, name] : {std::pair{&s.MasterVolume, "MasterVolume"}, std::pair{&s.MusicVolume, "MusicVolume"},
                                std::pair{&s.SfxVolume, "SfxVolume"}}) {
        if (!*member) continue;
        const float v = **member;
        // NaN needs its own test, as it is neither below 0 nor above 1 and would slip through both
        // comparisons. So -0.2 and NaN are dropped and later filled, while 1.5 is kept as 1, the
        // nearest usable volume.
        if (std::isnan(v) || v < 0.0f) {
            drop(*member, name, Number(v), "0 to 1");
        } else if (v > 1.0f) {
            Log::Warning(where + name + " holds " + Number(v) + " (expected 0 to 1); 1 is used and the file rewritten");
            *member = 1.0f;
            changed = true;
        }
    }
    // Blank counts as not stored (no line); a name of no member is damage.
    if (!Blank(s.ControllerType) && !MemberIndex(ControlNames, *s.ControllerType))
        drop(s.ControllerType, "ControllerType", "\"" + *s.ControllerType + "\"", "Joystick or Arrows");
    if (!Blank(s.ControllerPosition) && !MemberIndex(PositionNames, *s.ControllerPosition))
        drop(s.ControllerPosition, "ControllerPosition", "\"" + *s.ControllerPosition + "\"", "Mixed, Right or Left");
    s.ReadNotes.clear();
    return changed;
}

bool SettingsManager::SetDefaultSettingsIfNeeded(GameSettingsSerializable& s) {
    bool filled = false;
    // Tests whether a value is present, not what it is: a stored false or a volume of 0 stays. The
    // argument is evaluated either way, so the engine is asked even when its answer goes unused.
    auto fill = [&filled](auto& member, auto value) {
        if (member) return;
        member = value;
        filled = true;
    };
    fill(s.Language, static_cast<std::int32_t>(LocalizationController::CurrentLanguage().value_or(Language::English)));
    fill(s.ScreenResolutionWidth, platform::Screen::Width());
    fill(s.ScreenResolutionHeight, platform::Screen::Height());
    fill(s.ScreenRefreshRate, platform::Screen::RefreshRate());
    fill(s.FullScreen, platform::Screen::FullScreen());
    fill(s.QualityLevel, platform::QualitySettings::GetQualityLevel());
    // Keeps the sound manager out of it when all three volumes are stored, since the arguments of
    // fill would ask it in any case.
    if (!s.MasterVolume || !s.MusicVolume || !s.SfxVolume) {
        SoundManager& sound = SoundManager::Instance();
        fill(s.MasterVolume, sound.MasterVolume());
        fill(s.MusicVolume, sound.MusicVolume());
        fill(s.SfxVolume, sound.SfxVolume());
    }
    const InputManager* input = InputManager::TryGetInstance();
    // fill would keep a text of blanks, as it is a present value, so the names are tested with
    // Blank. Without an input manager the number is 0, which gives "Joystick" here and "Mixed"
    // below.
    if (Blank(s.ControllerType)) {
        s.ControllerType = MemberName(ControlNames, input ? static_cast<int>(input->MovementControl) : 0);
        filled = true;
    }
    if (Blank(s.ControllerPosition)) {
        s.ControllerPosition = MemberName(PositionNames, input ? static_cast<int>(input->MovementControlPosition) : 0);
        filled = true;
    }
    return filled;
}

// With nothing stored, every member is taken from the state at the time of the call, so this gives
// start-up values only until ApplySettings has run. Nothing is written to the file.
GameSettings SettingsManager::LoadDefaultSettings() {
    GameSettingsSerializable empty;
    SetDefaultSettingsIfNeeded(empty);
    return CopySettingsFromSerialized(empty);
}

GameSettingsSerializable SettingsManager::SerializeSettings(const GameSettings& g) {
    GameSettingsSerializable s;
    s.Language = static_cast<std::int32_t>(g.Language);
    s.FullScreen = g.FullScreen;
    s.ScreenResolutionWidth = g.ScreenResolutionWidth;
    s.ScreenResolutionHeight = g.ScreenResolutionHeight;
    s.ScreenRefreshRate = g.ScreenRefreshRate;
    s.QualityLevel = g.QualityLevel;
    s.MasterVolume = g.MasterVolume;
    s.MusicVolume = g.MusicVolume;
    s.SfxVolume = g.SfxVolume;
    s.ControllerType = g.ControllerType;
    s.ControllerPosition = g.ControllerPosition;
    return s;
}

// A member without a value keeps the initial one of GameSettings. The language number is cast
// without a check, which is why LoadSettings runs CheckStoredSettings before this.
GameSettings SettingsManager::CopySettingsFromSerialized(const GameSettingsSerializable& s) {
    GameSettings g;
    g.Language = static_cast<Language>(s.Language.value_or(static_cast<std::int32_t>(g.Language)));
    g.FullScreen = s.FullScreen.value_or(g.FullScreen);
    g.ScreenResolutionWidth = s.ScreenResolutionWidth.value_or(g.ScreenResolutionWidth);
    g.ScreenResolutionHeight = s.ScreenResolutionHeight.value_or(g.ScreenResolutionHeight);
    g.ScreenRefreshRate = s.ScreenRefreshRate.value_or(g.ScreenRefreshRate);
    g.QualityLevel = s.QualityLevel.value_or(g.QualityLevel);
    g.MasterVolume = s.MasterVolume.value_or(g.MasterVolume);
    g.MusicVolume = s.MusicVolume.value_or(g.MusicVolume);
    g.SfxVolume = s.SfxVolume.value_or(g.SfxVolume);
    g.ControllerType = s.ControllerType.value_or(g.ControllerType);
    g.ControllerPosition = s.ControllerPosition.value_or(g.ControllerPosition);
    return g;
}

void SettingsManager::SaveSettings() {
    // A failed write is the store's own error line; the settings file below is what counts.
    (void)platform::PreferenceStore::Default().Save();
    SaveSettings(Settings, _saveFileName);
    ApplySettings();
}

void SettingsManager::SaveSettings(const GameSettings& settings, std::string_view fileName) {
    SaveSettings(SerializeSettings(settings), fileName);
}

void SettingsManager::SaveSettings(const GameSettingsSerializable& settings, std::string_view fileName) {
    FileManager::Save(settings, fileName, _saveFolderName);
}

// Removes the settings folder and every preference, the volumes and other flags included. Settings
// in memory is not touched, so the running game keeps its values and a later save writes them out
// again.
void SettingsManager::ResetSettings() {
    FileManager::DeleteSaveFolder(_saveFolderName);
    platform::PreferenceStore::Default().DeleteAll();
    Log::Info("Settings Reset!");
}

void SettingsManager::ResetSettings(std::string_view fileName) { FileManager::DeleteSave(fileName, _saveFolderName); }

// ---- preferences ----

bool SettingsManager::GetCachedFloat(std::string_view key, float& value) {
    return ReadCached(key, value, [](const platform::PreferenceStore& p, std::string_view k, bool first) {
        return p.GetFloat(k, first ? 0.0f : 1.0f);
    });
}

bool SettingsManager::GetCachedString(std::string_view key, std::string& value) {
    return ReadCached(key, value, [](const platform::PreferenceStore& p, std::string_view k, bool first) {
        return p.GetString(k, first ? "a" : "b");
    });
}

bool SettingsManager::GetCachedInt(std::string_view key, int& value) {
    return ReadCached(key, value, [](const platform::PreferenceStore& p, std::string_view k, bool first) {
        return p.GetInt(k, first ? 0 : 1);
    });
}

void SettingsManager::SetCachedInt(std::string_view key, int value) {
    platform::PreferenceStore::Default().SetInt(key, value);
}

void SettingsManager::SetCachedFloat(std::string_view key, float value) {
    platform::PreferenceStore::Default().SetFloat(key, value);
}

void SettingsManager::SetCachedString(std::string_view key, std::string_view value) {
    platform::PreferenceStore::Default().SetString(key, value);
}

void SettingsManager::ResetAllSettings() { Instance().ResetSettings(); }

// ---- resolutions ----

std::vector<ScreenResolution> SettingsManager::Resolutions(bool fullScreen) {
    std::vector<ScreenResolution> list;
    if (fullScreen) {
        for (const platform::DisplayMode& m : platform::Screen::DisplayModes())
            list.push_back({m.Width, m.Height, m.RefreshRate});
    } else {
        // Sizes players expect to find; a window larger than its display would hide its own edges.
        constexpr std::array<std::pair<int, int>, 13> Common{{{800, 600}, {1024, 768}, {1280, 720}, {1280, 800},
                                                              {1366, 768}, {1440, 900}, {1600, 900}, {1680, 1050},
                                                              {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600},
                                                              {3840, 2160}}};
        const int w = platform::Screen::DisplayWidth(), h = platform::Screen::DisplayHeight();
        // On a 1920 x 1080 display nine sizes pass, up to 1920 x 1080 itself; 1920 x 1200 has the
        // width but not the height. Rate 0 leaves the rate out of the label.
        for (auto [cw, ch] : Common)
            if (cw <= w && ch <= h) list.push_back({cw, ch, 0});
        // Keeps the list from being empty on a display smaller than 800 x 600; a twin from the
        // common sizes is removed below. No common size taken exceeds it, so it sorts last.
        list.push_back({w, h, 0});
    }
    auto key = [](const ScreenResolution& r) { return std::tuple(r.Width, r.Height, r.RefreshRate); };
    // Ordered by width, then height, then rate. The sort is also what lets unique work, since it
    // only removes equal neighbours: two entries of 1920 x 1080 at 60 become one, while 60 and 144
    // hertz stay apart.
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    list.erase(std::unique(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) == key(b); }),
               list.end());
    return list;
}

std::string SettingsManager::ResolutionLabel(const ScreenResolution& r) {
    if (r.RefreshRate <= 0) return fmt::format("{} x {}", r.Width, r.Height);
    return fmt::format("{} x {} @ {} Hz", r.Width, r.Height, r.RefreshRate);
}

}  // namespace GameEngine
