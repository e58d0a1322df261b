// The settings manager: the file Settings/Game read once, checked and completed from the start-up state, applied
// to the screen, the quality level, the sound manager and the language, written when asked, reset; and the
// volumes kept in the preference store.

#include "game/settings/SettingsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "game/input/InputManager.h"
#include "game/input/MovementControls.h"
#include "game/localization/LocalizationController.h"
#include "game/sound/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLanguageSource.h"
#include "tests/support/TestWorld.h"

namespace {

namespace nrbf = platform::nrbf;
using GameEngine::FileManager;
using GameEngine::GameSettings;
using GameEngine::GameSettingsSerializable;
using GameEngine::LocalizationController;
using GameEngine::SettingsManager;
using GameEngine::SoundManager;
using platform::Language;
using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;
using platform::QualitySettings;
using platform::Screen;

// Starts a settings manager against a file in a temporary folder and checks what reaches the
// screen, quality level, sound, language and touch controls. The usual path is Store() to put a
// record on disk, Start() to create the manager, then a comparison of its Settings, its
// DefaultSettings and the file read back by Stored(). That order matters, because the manager
// reads the file while it is being created. Screen, quality level, listener volume and data folder
// are shared by the whole process, so the fixture sets them before a test and restores them after
// it.
constexpr std::string_view Folder = SettingsManager::_saveFolderName;
constexpr std::string_view File = SettingsManager::_saveFileName;

// A stored record in which every value differs from the start-up state the fixture sets, so a value that was
// taken from the file and one filled from the start-up state can never be mistaken for each other.
GameSettingsSerializable StoredRecord() {
    GameSettingsSerializable s;
    // The record holds the language as the enumeration's number, but the control scheme and
    // placement as names. The two kinds go bad differently: a number can match no language, a name
    // can be misspelt.
    s.Language = static_cast<std::int32_t>(Language::Turkish);
    s.FullScreen = true;
    s.ScreenResolutionWidth = 1920;
    s.ScreenResolutionHeight = 1080;
    s.ScreenRefreshRate = 60;
    // The highest of the five levels, 0 to 4, so one more is already out of range.
    s.QualityLevel = 4;
    // Volumes of 0.5, 0.3 and 0.6 stand against 0.9, 0.8 and 0.7 at start-up, so even two volumes
    // swapped by mistake would show.
    s.MasterVolume = 0.5f;
    s.MusicVolume = 0.3f;
    s.SfxVolume = 0.6f;
    s.ControllerType = "Arrows";
    s.ControllerPosition = "Left";
    return s;
}

class SettingsManagerTest : public ::testing::Test, public tesmora::test::TestWorld {
protected:
    // Prepares the start-up state but leaves the manager to the test, which may first want to
    // store a file or force a language.
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test stores settings
        // without its temporary folder.
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
        platform::AppData::SetOverride(folder / "appdata");
        // The start-up state: unlike every value of StoredRecord().
        Screen::Reset();
        // 75 against 60 in the record. It is set after the reset, which would otherwise be free to
        // replace it.
        Screen::SetRefreshRate(75);
        QualitySettings::Reset();
        platform::AudioListener::SetVolume(0.9f);
        // The sound manager has to exist with its volumes set before Start(), because the manager
        // takes its default volumes from it: 0.8 for music and 0.7 for effects.
        sound = &CreateWith<SoundManager>("Sound Manager");
        sound->SetMusicVolume(0.8f);
        sound->SetSfxVolume(0.7f);
    }
    // Flushes first, while the data folder still points into the temporary one, so that a write
    // still waiting lands there. The folder override is dropped last.
    void TearDown() override {
        FileManager::Flush();
        Screen::Reset();
        QualitySettings::Reset();
        platform::AudioListener::SetVolume(1.0f);
        platform::AppData::Reset();
    }

    void Store(const GameSettingsSerializable& record) { StoreGraph(record.ToGraph()); }
    // Takes a raw graph so that a test can store what the record type itself cannot hold, such as
    // a number in place of the full-screen flag.
    void StoreGraph(const nrbf::Object& graph) {
        std::string error;
        auto bytes = nrbf::NrbfWriter::Write(graph, error);
        // A fatal assertion in a helper leaves the helper, not the test: the failure is recorded
        // and the caller runs on without a new file.
        ASSERT_TRUE(bytes) << error;
        FileManager::SaveBytes(std::move(*bytes), File, Folder);
        // The file must be on disk before Start() reads it.
        FileManager::Flush();
    }
    // Reads the file back from disk after finishing any waiting write, so it shows what the next
    // start would find. The result is empty when no settings could be loaded.
    std::optional<GameSettingsSerializable> Stored() {
        FileManager::Flush();
        return FileManager::Load<GameSettingsSerializable>(File, Folder);
    }
    // Valid only once SetUp has redirected the data folder. It names the file whether or not it
    // exists yet, which the damaged-file test uses to create it.
    std::filesystem::path FilePath() { return *FileManager::ResolveFile(File, Folder); }
    // Creating the component is what reads, checks and applies the file, so everything the start
    // should see has to be in place before this call.
    SettingsManager& Start() { return CreateWith<SettingsManager>("Settings Manager"); }

    tesmora::test::TempFolder folder;
    tesmora::test::TestLanguageSource languages;  // English and Turkish; the device speaks English
    SoundManager* sound = nullptr;
};

// No manager is started here: the record goes to bytes and back under a file name of its own,
// which tests the format apart from the checks made at start.
TEST_F(SettingsManagerTest, EveryMemberSurvivesTheFileAndNoValueStaysNoValue) {
    GameSettingsSerializable full = StoredRecord();
    // Default-constructed, so no member has a value. An absent volume must come back absent, not
    // as 0, or the manager could not tell a missing value from a silent one.
    GameSettingsSerializable empty;
    for (const GameSettingsSerializable& record : {full, empty}) {
        std::string error;
        auto bytes = nrbf::NrbfWriter::Write(record.ToGraph(), error);
        ASSERT_TRUE(bytes) << error;
        FileManager::SaveBytes(std::move(*bytes), "RoundTrip", Folder);
        FileManager::Flush();
        std::optional<GameSettingsSerializable> back = FileManager::Load<GameSettingsSerializable>("RoundTrip", Folder);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, record);
        // Reading well-formed data leaves no notes, even when every member is absent.
        EXPECT_TRUE(back->ReadNotes.empty());
    }
}

// Nothing is stored beforehand, so each value in the file must come from the fixture's start-up
// state or from the manager's own fallbacks.
TEST_F(SettingsManagerTest, AFirstStartWritesTheStartUpStateAtOnce) {
    SettingsManager& settings = Start();
    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file) << "the file is written at the first start, before any menu saves";
    EXPECT_EQ(file->ScreenResolutionWidth, Screen::DefaultWidth);
    EXPECT_EQ(file->ScreenRefreshRate, 75);
    EXPECT_EQ(file->QualityLevel, QualitySettings::DefaultLevel);
    EXPECT_EQ(file->MasterVolume, 0.9f);
    EXPECT_EQ(file->MusicVolume, 0.8f);
    EXPECT_EQ(file->SfxVolume, 0.7f);
    EXPECT_EQ(file->Language, static_cast<std::int32_t>(Language::English));
    // The fixture sets neither a scheme nor a placement, so these two names are what the manager
    // falls back to.
    EXPECT_EQ(file->ControllerType, "Joystick");
    EXPECT_EQ(file->ControllerPosition, "Mixed");
    // With no file to override anything, the settings in use and the defaults are the same.
    EXPECT_EQ(settings.Settings, settings.DefaultSettings);
}

TEST_F(SettingsManagerTest, StoredValuesReachTheSoundManagerTheListenerTheLanguageAndTheScreenAtStart) {
    Store(StoredRecord());
    SettingsManager& settings = Start();
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->SfxVolume(), 0.6f);
    EXPECT_FLOAT_EQ(platform::AudioListener::Volume(), 0.5f);
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::Turkish);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    // The defaults are the state before the file was applied: full screen with them goes back to 1280 x 720.
    EXPECT_EQ(settings.DefaultSettings.ScreenResolutionWidth, Screen::DefaultWidth);
    // The sound manager itself now plays at 0.3. The default still says 0.8 because it was taken
    // before the stored volume was applied.
    EXPECT_FLOAT_EQ(settings.DefaultSettings.MusicVolume, 0.8f);
    // The splash screen of the next run hears the stored volumes.
    float music = -1.0f;
    // No setter was called in this test, so the start itself must have copied the volume to the
    // preferences. The initial -1 is no volume, so an untouched variable would be noticed.
    EXPECT_TRUE(SettingsManager::GetCachedFloat(SettingsManager::PP_MUSICVOLUME, music));
    EXPECT_FLOAT_EQ(music, 0.3f);
}

// Follows one volume to three places: the source now playing, the preference store and the file.
// The first two change with the setter, the file with SaveSettings().
TEST_F(SettingsManagerTest, AMusicVolumeChangeIsHeardAtOnceAndWrittenToThePreferencesButNotToTheFile) {
    Store(StoredRecord());
    SettingsManager& settings = Start();
    platform::AudioSource& music = CreateWith<platform::AudioSource>("Music");
    // The source must not start by itself; the sound manager has to start it, so that it is
    // tracked and follows later volume changes.
    music.PlayOnAwake = false;
    sound->PlayBackgroundMusic(&music, false);
    ASSERT_FLOAT_EQ(music.Volume, 0.3f);

    // With these flags the file still holds 0.3 after the call, although the source and the
    // preference already have 0.25.
    settings.SetMusicVolume(0.25f, true, false);
    EXPECT_FLOAT_EQ(music.Volume, 0.25f) << "the music playing follows the slider";
    EXPECT_FLOAT_EQ(PreferenceStore::Default().GetFloat(SettingsManager::PP_MUSICVOLUME, -1.0f), 0.25f);
    EXPECT_EQ(Stored()->MusicVolume, 0.3f) << "only a save writes the file";

    settings.SaveSettings();
    EXPECT_EQ(Stored()->MusicVolume, 0.25f);
}

// One bad stored value each: it is dropped with one warning naming it, filled from the start-up state, and the
// file is rewritten; every other stored value is kept.
struct BadValue {
    // Printed when the number of warnings is wrong, since the generated test name carries just an
    // index.
    const char* Name;
    // Edits the graph of a complete, valid record before it is written, so the damage is the one
    // thing wrong with the file.
    std::function<void(nrbf::Object&)> Damage;
    // Runs after the start with the settings in use and the defaults. It may also look at the
    // screen, quality level or listener, to see that the bad value did not get that far.
    std::function<void(const GameSettings&, const GameSettings& startUp)> Check;
    int Warnings;                      // lines about the file
    std::vector<std::string> Touched;  // the members the damage reaches; the others must keep their stored value
};

// What the player stored otherwise stands.
void ExpectKept(const GameSettings& s, const std::vector<std::string>& touched) {
    // Names are compared as exact text. A misspelt entry in Touched does not hide a member: its
    // damaged value is then compared with the stored one and the test fails.
    auto kept = [&](const char* name) { return std::find(touched.begin(), touched.end(), name) == touched.end(); };
    const GameSettingsSerializable r = StoredRecord();
    // Dereferencing the optionals is sound because StoredRecord() gives every member a value.
    if (kept("Language")) { EXPECT_EQ(static_cast<std::int32_t>(s.Language), *r.Language); }
    if (kept("FullScreen")) { EXPECT_EQ(s.FullScreen, *r.FullScreen); }
    if (kept("ScreenResolutionWidth")) { EXPECT_EQ(s.ScreenResolutionWidth, *r.ScreenResolutionWidth); }
    if (kept("ScreenResolutionHeight")) { EXPECT_EQ(s.ScreenResolutionHeight, *r.ScreenResolutionHeight); }
    if (kept("ScreenRefreshRate")) { EXPECT_EQ(s.ScreenRefreshRate, *r.ScreenRefreshRate); }
    if (kept("QualityLevel")) { EXPECT_EQ(s.QualityLevel, *r.QualityLevel); }
    if (kept("MasterVolume")) { EXPECT_EQ(s.MasterVolume, *r.MasterVolume); }
    if (kept("MusicVolume")) { EXPECT_EQ(s.MusicVolume, *r.MusicVolume); }
    if (kept("SfxVolume")) { EXPECT_EQ(s.SfxVolume, *r.SfxVolume); }
    if (kept("ControllerType")) { EXPECT_EQ(s.ControllerType, *r.ControllerType); }
    if (kept("ControllerPosition")) { EXPECT_EQ(s.ControllerPosition, *r.ControllerPosition); }
}

class SettingsBadValueTest : public SettingsManagerTest, public ::testing::WithParamInterface<BadValue> {};

// Damages a good record, stores it, starts the manager, then checks four things: the replaced
// value, the number of warnings, the untouched members and the file afterwards.
TEST_P(SettingsBadValueTest, IsFilledFromTheStartUpStateWithOneLineAndTheFileRewritten) {
    const BadValue& bad = GetParam();
    nrbf::Object graph = StoredRecord().ToGraph();
    bad.Damage(graph);
    StoreGraph(graph);
    // Capturing begins before Start(), since the warnings are written while the manager is being
    // created.
    LogCapture log;
    SettingsManager& settings = Start();
    bad.Check(settings.Settings, settings.DefaultSettings);
    int lines = 0;
    // Counts just the warnings that name the settings file, so other messages from the start do
    // not disturb the number.
    for (const platform::LogEntry& e : log.Entries())
        lines += e.Level == LogLevel::Warning && e.Text.find("Settings/Game") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, bad.Warnings) << bad.Name;
    ExpectKept(settings.Settings, bad.Touched);
    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file) << "a bad value costs one value, not the file";
    // This holds for the rows without a warning too: a file with blank or absent members is
    // completed on disk, not merely in memory.
    EXPECT_EQ(*file, settings.SerializeSettings(settings.Settings)) << "the mended file holds what the game uses";
}

// Replaces the value with a present nullable, as the record's members are optional. The number is
// then at fault and not the way it is stored.
void SetInt(nrbf::Object& o, const char* name, std::int32_t v) { o.SetNullable(name, std::optional<std::int32_t>(v)); }
void SetFloat(nrbf::Object& o, const char* name, float v) { o.SetNullable(name, std::optional<float>(v)); }

// Each row starts again from StoredRecord(). Numbers out of range are usually replaced by the
// start-up value: a music volume of -0.5 becomes 0.8, not 0. Too loud is the exception, as 2
// becomes 1 and not the start-up 0.7. A warning is expected for a value that is present and wrong,
// none for one that is blank or absent.
const BadValue BadValues[] = {
    {"a size of 0 x 0", [](nrbf::Object& o) { SetInt(o, "ScreenResolutionWidth", 0); SetInt(o, "ScreenResolutionHeight", 0); },
     [](const GameSettings& s, const GameSettings& d) {
         // Width and height are judged as a pair, so two bad numbers give one warning.
         EXPECT_EQ(s.ScreenResolutionWidth, d.ScreenResolutionWidth);
         EXPECT_EQ(s.ScreenResolutionHeight, d.ScreenResolutionHeight);
         EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
     }, 1, {"ScreenResolutionWidth", "ScreenResolutionHeight"}},
    // Half a size alone is no window anyone picked: both halves come from the start-up state.
    {"a height of -5", [](nrbf::Object& o) { SetInt(o, "ScreenResolutionHeight", -5); },
     [](const GameSettings& s, const GameSettings& d) {
         // The stored width of 1920 would be valid by itself but is dropped with the height, which
         // is why both members are listed as touched.
         EXPECT_EQ(s.ScreenResolutionWidth, d.ScreenResolutionWidth);
         EXPECT_EQ(s.ScreenResolutionHeight, d.ScreenResolutionHeight);
     }, 1, {"ScreenResolutionWidth", "ScreenResolutionHeight"}},
    {"a refresh rate of -60", [](nrbf::Object& o) { SetInt(o, "ScreenRefreshRate", -60); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.ScreenRefreshRate, 75); }, 1, {"ScreenRefreshRate"}},
    {"quality 5 of five levels (0 to 4)", [](nrbf::Object& o) { SetInt(o, "QualityLevel", 5); },
     [](const GameSettings& s, const GameSettings&) {
         // 5 is the first number past the end. The start-up level is not 4, so clamping to the
         // highest level would fail here.
         EXPECT_EQ(s.QualityLevel, QualitySettings::DefaultLevel);
         EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DefaultLevel);
     }, 1, {"QualityLevel"}},
    {"quality -1", [](nrbf::Object& o) { SetInt(o, "QualityLevel", -1); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.QualityLevel, QualitySettings::DefaultLevel); }, 1, {"QualityLevel"}},
    {"a NaN master volume", [](nrbf::Object& o) { SetFloat(o, "MasterVolume", std::numeric_limits<float>::quiet_NaN()); },
     [](const GameSettings& s, const GameSettings&) {
         // NaN compares false with every number, so a test for below 0 or above 1 would let it
         // through. The start-up 0.9 must be in the settings and at the listener.
         EXPECT_FLOAT_EQ(s.MasterVolume, 0.9f);
         EXPECT_FLOAT_EQ(platform::AudioListener::Volume(), 0.9f);
     }, 1, {"MasterVolume"}},
    {"a negative music volume", [](nrbf::Object& o) { SetFloat(o, "MusicVolume", -0.5f); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_FLOAT_EQ(s.MusicVolume, 0.8f); }, 1, {"MusicVolume"}},
    {"an effect volume of 2 is clamped to 1", [](nrbf::Object& o) { SetFloat(o, "SfxVolume", 2.0f); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_FLOAT_EQ(s.SfxVolume, 1.0f); }, 1, {"SfxVolume"}},
    {"a controller type of no member", [](nrbf::Object& o) { o.Set("ControllerType", nrbf::String("Diagonal")); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.ControllerType, "Joystick"); }, 1, {"ControllerType"}},
    // Member names are exact, as the enumeration's are.
    {"a controller position in the wrong case", [](nrbf::Object& o) { o.Set("ControllerPosition", nrbf::String("left")); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.ControllerPosition, "Mixed"); }, 1, {"ControllerPosition"}},
    // Blank counts as not stored yet: filled without a complaint.
    {"a blank controller position", [](nrbf::Object& o) { o.Set("ControllerPosition", nrbf::String("  ")); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.ControllerPosition, "Mixed"); }, 0, {"ControllerPosition"}},
    {"a language number of no language", [](nrbf::Object& o) {
         // Stored with the proper enumeration type, so the number alone is wrong and the check of
         // the language itself is reached.
         o.SetNullableEnum("Language", nrbf::LanguageTypeName, std::optional<std::int32_t>(999)); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.Language, Language::English); }, 1, {"Language"}},
    {"the language Unknown", [](nrbf::Object& o) {
         // Unknown is a member of the enumeration, so a check for membership would accept it; as a
         // stored choice it still counts as bad.
         o.SetNullableEnum("Language", nrbf::LanguageTypeName, std::optional<std::int32_t>(static_cast<std::int32_t>(Language::Unknown))); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_EQ(s.Language, Language::English); }, 1, {"Language"}},
    {"full screen stored as a number", [](nrbf::Object& o) { o.Set("FullScreen", nrbf::Int32(1)); },
     [](const GameSettings& s, const GameSettings&) { EXPECT_FALSE(s.FullScreen); }, 1, {"FullScreen"}},
    {"an older file without the volumes", [](nrbf::Object& o) {
         // Builds a fresh object of the same class with two members, instead of blanking the
         // others, so that the rest are truly absent from the file.
         nrbf::Object older{std::string(GameSettingsSerializable::ClassName)};
         // 37 is the number of Language::Turkish, as the check below confirms.
         older.SetNullableEnum("Language", nrbf::LanguageTypeName, std::optional<std::int32_t>(37));
         older.Set("ControllerType", nrbf::String("Arrows"));
         // Replaces the whole graph; the test stores whatever this object holds when the function
         // returns.
         o = older; },
     [](const GameSettings& s, const GameSettings&) {
         EXPECT_EQ(s.Language, Language::Turkish) << "what the older file holds is kept";
         EXPECT_EQ(s.ControllerType, "Arrows");
         EXPECT_FLOAT_EQ(s.MusicVolume, 0.8f);
         EXPECT_FLOAT_EQ(s.MasterVolume, 0.9f);
     }, 0, {"FullScreen", "ScreenResolutionWidth", "ScreenResolutionHeight", "ScreenRefreshRate", "QualityLevel", "MasterVolume", "MusicVolume", "SfxVolume", "ControllerPosition"}},
};

// Test names may hold letters and digits but no spaces, so the index is used instead of Name: the
// first row runs as Case0. A row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Stored, SettingsBadValueTest, ::testing::ValuesIn(BadValues),
                         [](const ::testing::TestParamInfo<BadValue>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SettingsManagerTest, AForcedLanguageWinsAndTheStoredOneStaysInTheFile) {
    Store(StoredRecord());
    // Forced before Start(), because the start is where the stored language would be applied.
    LocalizationController::SetForcedLanguage(Language::English);
    SettingsManager& settings = Start();
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::English);
    // The forced language affects what is shown, not the setting. Were it copied into Settings,
    // the next save would overwrite the player's choice.
    EXPECT_EQ(settings.Settings.Language, Language::Turkish);
    EXPECT_EQ(Stored()->Language, static_cast<std::int32_t>(Language::Turkish));
}

TEST_F(SettingsManagerTest, ALanguageTheSourceDoesNotListFallsBackAndTheFileKeepsIt) {
    GameSettingsSerializable record = StoredRecord();
    // German is a real language, unlike 999 in the table above, but the test source lists just
    // English and Turkish. The value is therefore valid and must not be mended.
    record.Language = static_cast<std::int32_t>(Language::German);
    Store(record);
    // The contents alone cannot show a rewrite with the same values, so the file's time is noted
    // before the start. It is compared after Stored() has flushed any waiting write.
    const auto before = std::filesystem::last_write_time(FilePath());
    Start();
    EXPECT_EQ(LocalizationController::CurrentLanguage(), Language::English) << "the source's first language";
    EXPECT_EQ(Stored()->Language, static_cast<std::int32_t>(Language::German));
    EXPECT_EQ(std::filesystem::last_write_time(FilePath()), before) << "a valid file is not rewritten";
}

TEST_F(SettingsManagerTest, ADamagedFileIsSetAsideWithItsBytesBeforeTheStartUpStateIsWritten) {
    // Nothing has been saved yet, so the folder has to be made by hand.
    std::filesystem::create_directories(FilePath().parent_path());
    const std::string damaged = "\x00\x01\x00\x00\x00\xff\xff not a settings file";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Start() opens it.
    std::ofstream(FilePath(), std::ios::binary) << damaged;
    Start();
    std::ifstream aside(FilePath().string() + std::string(FileManager::CorruptSuffix), std::ios::binary);
    ASSERT_TRUE(aside) << "the player's file is kept aside";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    std::optional<GameSettingsSerializable> file = Stored();
    ASSERT_TRUE(file);
    // 0.8 is the fixture's music volume, so the file now in place was written from the start-up
    // state.
    EXPECT_EQ(file->MusicVolume, 0.8f);
}

TEST_F(SettingsManagerTest, ResetForgetsTheFileAndThePreferencesButLeavesTheRunningSettings) {
    Store(StoredRecord());
    SettingsManager& settings = Start();
    // Gives the reset a preference to remove that is not one of the volumes.
    SettingsManager::SetCachedInt(SettingsManager::PP_SWIPETUTORIALSHOWN, 1);
    settings.ResetSettings();
    FileManager::Flush();
    // The folder is gone and not just the file. The flush comes first so that no waiting write is
    // still to land.
    EXPECT_FALSE(std::filesystem::exists(FilePath().parent_path()));
    // 7 is neither the stored 1 nor a likely fallback of 0, so any write to the variable would be
    // seen.
    int shown = 7;
    EXPECT_FALSE(SettingsManager::GetCachedInt(SettingsManager::PP_SWIPETUTORIALSHOWN, shown));
    EXPECT_EQ(shown, 7) << "an absent key leaves the caller's value alone";
    // Still the stored 0.3, not the start-up 0.8: the reset does not reapply anything to the
    // running game.
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.3f);
    EXPECT_EQ(settings.Settings.QualityLevel, 4);
}

TEST_F(SettingsManagerTest, SettersApplyTheScreenAndTheQualityAndFullScreenCanTakeTheDefaultSize) {
    // Taking a mode request also clears it. The start's request is taken first, so the one found
    // after SetResolution() must come from that call.
    SettingsManager& settings = Start();
    int w = 0, h = 0;
    bool full = true;
    (void)Screen::TakeModeRequest(w, h, full);  // the start's own request
    settings.SetResolution(1600, 900, 0);
    ASSERT_TRUE(Screen::TakeModeRequest(w, h, full)) << "the window hears of the new size";
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 900);
    EXPECT_FALSE(full);
    // With these arguments full screen gives up the 1600 x 900 just set and goes to the default
    // size.
    settings.SetFullScreen(true, true, false, true);
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_TRUE(Screen::FullScreen());
    // The lowest level is chosen first, so that index 7 below would show as a change if it were
    // clamped to 4 or replaced by the default.
    settings.SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::Current().Name, "Low");
    settings.SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::Current().Name, "Low") << "a menu's index out of range changes nothing";
}

TEST_F(SettingsManagerTest, ACachedKeyOfAnotherTypeReadsAsAbsent) {
    SettingsManager::SetCachedString("Key", "text");
    // The variables start with values of their own, to prove that a failed read writes nothing to
    // them.
    float f = 0.5f;
    int i = 3;
    std::string s;
    EXPECT_FALSE(SettingsManager::GetCachedFloat("Key", f));
    EXPECT_FALSE(SettingsManager::GetCachedInt("Key", i));
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(i, 3);
    // The failed reads have not disturbed the entry; it can still be read as the type it was
    // stored with.
    EXPECT_TRUE(SettingsManager::GetCachedString("Key", s));
    EXPECT_EQ(s, "text");
}

}  // namespace

namespace {

TEST_F(SettingsManagerTest, TheTouchSchemeAndPlacementReachTheLevelsInputManager) {
    // Created before the settings manager, so the start finds an input manager to pass the stored
    // scheme and placement to.
    GameEngine::InputManager& input = CreateWith<GameEngine::InputManager>("Input Manager");
    Store(StoredRecord());
    SettingsManager& settings = Start();
    EXPECT_EQ(input.MovementControl, GameEngine::MovementControls::Arrows);
    EXPECT_EQ(input.MovementControlPosition, GameEngine::MovementControlsPosition::Left);
    // After the start a setter passes its change on directly, with no save or restart in between.
    settings.SetControllerPosition("Right");
    EXPECT_EQ(input.MovementControlPosition, GameEngine::MovementControlsPosition::Right);
    // Begins just before the bad name is set, so the warning found must come from that call.
    LogCapture log;
    settings.SetControllerType("Sideways");
    EXPECT_EQ(input.MovementControl, GameEngine::MovementControls::Arrows) << "a name of no scheme changes nothing";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "\"Sideways\""));
}

}  // namespace

namespace {

using GameEngine::ScreenResolution;

TEST(SettingsResolutions, AWindowOffersTheCommonSizesThatFitAndFullScreenTheDisplaysOwnModesOnce) {
    // This test has no fixture to tidy up after it. The destructor puts the display back however
    // the test body is left.
    struct Restore {
        ~Restore() { Screen::Reset(); }
    } restore;
    // The list is out of order, repeats 1600 x 900 at 60 Hz and has a rate of 0, so one call
    // covers sorting, repeats and a missing rate. Four modes go in and three come out.
    Screen::SetDisplay(1600, 900, {{1600, 900, 60}, {1280, 720, 0}, {1600, 900, 60}, {1600, 900, 144}});
    std::vector<std::string> window, full;
    // Comparing labels checks the sizes, their order and the text a menu shows together.
    for (const ScreenResolution& r : SettingsManager::Resolutions(false)) window.push_back(SettingsManager::ResolutionLabel(r));
    for (const ScreenResolution& r : SettingsManager::Resolutions(true)) full.push_back(SettingsManager::ResolutionLabel(r));
    // 1680 x 1050 and up do not fit a 1600 x 900 display; the display's own size is there once.
    EXPECT_EQ(window, (std::vector<std::string>{"800 x 600", "1024 x 768", "1280 x 720", "1280 x 800", "1366 x 768",
                                                "1440 x 900", "1600 x 900"}));
    // A mode of unknown rate is shown without one; the repeated 60 Hz mode once.
    EXPECT_EQ(full, (std::vector<std::string>{"1280 x 720", "1600 x 900 @ 60 Hz", "1600 x 900 @ 144 Hz"}));
}

}  // namespace
