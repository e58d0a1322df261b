// The sound switches in Settings/Sound.settings: what the manager saves it reads back, a missing file keeps the
// authored switches, and a file that holds anything but a SoundSettings is set aside while the switches stand.

#include "game/sound/SoundSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/FileManager.h"
#include "game/level/progress/SaveSlot.h"
#include "game/sound/SoundManager.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/game/sound/SoundTestWorld.h"

namespace {

using GameEngine::FileManager;
using GameEngine::SoundManager;
using GameEngine::SoundSettings;
namespace fs = std::filesystem;

// Checks how the sound switches travel between the manager, the file store and the record form
// they are saved in. The manager tests change the switches, save or plant a file, load, and
// compare the switches in memory with the files left on disk. The last test skips the disk and
// converts records directly. Values that differ from the defaults are used throughout, so that a
// silent return to defaults would be noticed.
class SoundSettingsTest : public tesmora::test::SoundTest {
protected:
    fs::path SettingsFile() const { return FileManager::DataFolder() / "Settings" / "Sound.settings.binary"; }
    // The stream does not create folders, so the folder is made first. The temporary stream closes
    // at the end of its statement, so the bytes are on disk before a load looks for them.
    void WriteRaw(const std::string& bytes) {
        fs::create_directories(SettingsFile().parent_path());
        std::ofstream(SettingsFile(), std::ios::binary) << bytes;
    }
};

TEST_F(SoundSettingsTest, TheSwitchesSavedAreTheSwitchesTheNextManagerReads) {
    SoundManager& manager = Manager();
    // Changed directly, without a save of its own; the SfxOff below must therefore write all the
    // switches and not just the one it turns off.
    manager.Settings.MuteSfxOnPause = false;
    manager.SfxOff();  // saves
    // The store is flushed before the test looks for the file on disk.
    FileManager::Flush();
    ASSERT_TRUE(fs::exists(SettingsFile()));

    const auto stored = FileManager::Load<SoundSettings>(SoundManager::_saveFileName, SoundManager::_saveFolderName);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, (SoundSettings{.MusicOn = true, .SfxOn = false, .MuteSfxOnPause = false}));

    // Back to defaults in memory, so the values checked next can only have come from the file.
    manager.Settings = SoundSettings{};
    manager.LoadSoundSettings();
    EXPECT_FALSE(manager.Settings.SfxOn);
    EXPECT_FALSE(manager.Settings.MuteSfxOnPause);

    manager.ResetSoundSettings();
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(SoundSettingsTest, WithoutAFileTheAuthoredSwitchesStay) {
    SoundManager& manager = Manager();
    // Off is not the default, so a load that fell back to defaults would turn music on again.
    manager.Settings.MusicOn = false;
    manager.LoadSoundSettings();
    EXPECT_FALSE(manager.Settings.MusicOn);
    EXPECT_TRUE(manager.Settings.SfxOn);
}

// A file that was not a SoundSettings "must hold" one and stopped the game; now the store's rule for a file it
// cannot use applies: the file is kept aside as .corrupt and the switches the manager had stand.
TEST_F(SoundSettingsTest, AFileOfAnotherRecordOrOfNoRecordIsSetAsideAndTheSwitchesStand) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    GameEngine::SaveSlot slot;
    slot.LastSceneName = "Level_f_001";
    // A well-formed file of another class: it can be read, but it is not a SoundSettings.
    const auto other = platform::nrbf::NrbfWriter::Write(slot.ToGraph(), "slot");
    ASSERT_TRUE(other.has_value());
    // The damaged bytes contain zeros, so their length of 7 is given; without it the string would
    // end at the first zero.
    const Case cases[] = {
        {"another record", std::string(other->begin(), other->end())},
        {"damaged bytes", std::string("\x00\x01\x00\x00\x00\xff\xff", 7)},
        {"an empty file", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the .corrupt file of the case before, which would otherwise satisfy the last
        // check of this one.
        fs::remove_all(SettingsFile().parent_path());
        WriteRaw(c.bytes);
        SoundManager& manager = Manager();
        manager.Settings = SoundSettings{.MusicOn = false, .SfxOn = true, .MuteSfxOnPause = false};
        manager.LoadSoundSettings();
        EXPECT_EQ(manager.Settings, (SoundSettings{.MusicOn = false, .SfxOn = true, .MuteSfxOnPause = false}));
        EXPECT_FALSE(fs::exists(SettingsFile())) << "the unusable file is moved out of the way";
        EXPECT_TRUE(fs::exists(SettingsFile().string() + ".corrupt")) << "and kept, never overwritten";
    }
}

TEST_F(SoundSettingsTest, ARecordWithAMissingOrMistypedSwitchDoesNotFit) {
    // Two of the three switches are set, and the reason given must name the third.
    platform::nrbf::Object missing{std::string(SoundSettings::ClassName)};
    missing.Set("MusicOn", platform::nrbf::Bool(true)).Set("SfxOn", platform::nrbf::Bool(true));
    std::string why;
    EXPECT_FALSE(SoundSettings::FromGraph(missing, &why).has_value());
    EXPECT_NE(why.find("MuteSfxOnPause"), std::string::npos) << why;

    platform::nrbf::Object mistyped = SoundSettings{}.ToGraph();
    // The number 1 is not accepted as true; a switch must be stored as a Bool.
    mistyped.Set("SfxOn", platform::nrbf::Int32(1));
    EXPECT_FALSE(SoundSettings::FromGraph(mistyped).has_value());

    const SoundSettings settings{.MusicOn = false, .SfxOn = true, .MuteSfxOnPause = false};
    // The result is an optional, so this holds only if the record was accepted and every switch
    // came back unchanged.
    EXPECT_EQ(SoundSettings::FromGraph(settings.ToGraph()), settings);
}

}  // namespace
