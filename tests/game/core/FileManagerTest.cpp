#include "game/core/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/game/core/SaveFolderFixture.h"
#include "tests/support/HostileFiles.h"

using namespace tesmora::test;

namespace {

// The file store: names, loads, damaged files, records. Write order and exits are the writer's (SaveWriterTest).
class FileManagerTest : public SaveFolderTest {};

}  // namespace

TEST_F(FileManagerTest, PathsFollowTheNamingRules) {
    const std::string root = platform::AppData::Folder().string();
    EXPECT_EQ(FileManager::DetermineSavePath("Progress/"), root + "/Data/Progress/");
    // A folder named without its trailing separator lands in the same place.
    EXPECT_EQ(FileManager::DetermineSavePath("Achievements"), FileManager::DetermineSavePath("Achievements/"));
    EXPECT_EQ(FileManager::DetermineSavePath(), root + "/Data/SaveManager/");
    EXPECT_EQ(FileManager::DetermineSaveFileName("Game"), "Game.binary");

    struct Case {
        const char* File;
        const char* Folder;
        bool HasExtension;
        const char* Expected;  // below the application data folder
    };
    const Case cases[] = {
        {"SaveSlot", "Progress/", false, "Data/Progress/SaveSlot.binary"},
        {"0_Progress", "Progress/", false, "Data/Progress/0_Progress.binary"},
        {"Game", "Settings/", false, "Data/Settings/Game.binary"},
        {"Sound.settings", "Settings/", false, "Data/Settings/Sound.settings.binary"},
        {"AchievementsList", "Achievements", false, "Data/Achievements/AchievementsList.binary"},
        {"Game.sav", "Settings/", true, "Data/Settings/Game.sav"},
        {"Slot", "SaveManager", false, "Data/SaveManager/Slot.binary"},
    };
    for (const Case& c : cases) {
        std::optional<fs::path> path = FileManager::ResolveFile(c.File, c.Folder, c.HasExtension);
        ASSERT_TRUE(path) << c.File;
        EXPECT_EQ(fs::path(*path).lexically_normal(), (fs::path(root) / c.Expected).lexically_normal()) << c.File;
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(FileManagerTest, LoadBeforeAnySaveGivesNoneAndCreatesNothing) {
    EXPECT_FALSE(FileManager::LoadBytes("SaveSlot", "Progress/"));
    FileManager::DeleteSave("Never", "Progress/");  // deleting what was never written is not an error
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_TRUE(FileManager::ListSaves().empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(FileManagerTest, SaveCreatesTheFolderAtOnceAndWritesTheExactBytes) {
    // An embedded NUL and high bytes: the writer must not treat the record as text.
    const std::string content("a\0b\xff\r\n", 6);
    FileManager::SaveBytes(Bytes(content), "Game", "Settings/");
    EXPECT_TRUE(fs::is_directory(Data() / "Settings"));  // before the background write can be relied on
    FileManager::Flush();
    EXPECT_EQ(ReadFile(Data() / "Settings" / "Game.binary"), content);

    FileManager::SaveBytes(Bytes("raw"), "Game.sav", "Settings/", true);
    FileManager::Flush();
    EXPECT_EQ(ReadFile(Data() / "Settings" / "Game.sav"), "raw");
    EXPECT_FALSE(fs::exists(Data() / "Settings" / "Game.sav.binary"));
}

TEST_F(FileManagerTest, NamesThatWouldLeaveTheSaveFolderAreRefused) {
    // Something of the player's beside the save data folder, and a save the refused calls must not touch.
    WriteFile(folder / "precious", "keep");
    FileManager::SaveBytes(Bytes("slot"), "SaveSlot", "Progress/");
    FileManager::Flush();
    const fs::path outside = folder.Path();

    struct Case {
        const char* File;
        const char* Folder;
    };
    const Case bad[] = {
        {"x", "../"},           {"precious", "../../"}, {"x", "/tmp/"},      {"../x", "Progress/"},
        {"x", "Progress/../.."}, {"", "Progress/"},      {"sub/", "Progress/"}, {"/etc/passwd", "Progress/"},
    };
    for (const Case& c : bad) {
        log.Clear();
        FileManager::SaveBytes(Bytes("evil"), c.File, c.Folder, true);
        EXPECT_FALSE(FileManager::LoadBytes(c.File, c.Folder, true));
        FileManager::DeleteSave(c.File, c.Folder, true);
        // One error line per refused call, naming the offending name.
        EXPECT_EQ(log.Count(LogLevel::Error), 3) << c.File << " in " << c.Folder;
        EXPECT_EQ(log.Entries().size(), 3u);
    }
    for (const char* folderName : {"..", "../", "/", "", ".", "./", "Progress/../.."}) {
        log.Clear();
        FileManager::DeleteSaveFolder(folderName);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << '"' << folderName << '"';
    }
    FileManager::Flush();
    EXPECT_EQ(ReadFile(outside / "precious"), "keep");
    EXPECT_EQ(ReadFile(Data() / "Progress" / "SaveSlot.binary"), "slot");
    EXPECT_FALSE(fs::exists(outside / "x"));
    EXPECT_FALSE(fs::exists(appData / "x"));
    // Sub-folders inside the save folder are fine.
    FileManager::SaveBytes(Bytes("deep"), "x", "Progress/./inner");
    EXPECT_EQ(Text(FileManager::LoadBytes("x", "Progress/inner")), "deep");
}

// An older damaged copy is the player's evidence too: the new one is numbered beside it, never over it.
TEST_F(FileManagerTest, SetAsideKeepsTheDamagedFileUnderANumberedCorruptNameBesideOlderCopies) {
    FileManager::SaveBytes(Bytes("damaged"), "SaveSlot", "Progress/");
    FileManager::Flush();
    FileManager::SaveBytes(Bytes("older damage"), "SaveSlot.binary.corrupt", "Progress/", true);
    FileManager::Flush();
    log.Clear();

    const fs::path file = Data() / "Progress" / "SaveSlot.binary";
    FileManager::SetAside(file, "not a save file");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(Data() / "Progress" / "SaveSlot.binary.corrupt"), "older damage");
    EXPECT_EQ(ReadFile(Data() / "Progress" / "SaveSlot.binary.corrupt-2"), "damaged");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].Text.find("SaveSlot.binary.corrupt-2"), std::string::npos);
    EXPECT_NE(log.Entries()[0].Text.find("not a save file"), std::string::npos);
    EXPECT_FALSE(FileManager::LoadBytes("SaveSlot", "Progress/"));
}

TEST_F(FileManagerTest, ListSavesShowsEveryFileWithSizeAndTime) {
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
    FileManager::SaveBytes(Bytes("12345"), "SaveSlot", "Progress/");
    FileManager::SaveBytes(Bytes("1"), "Game", "Settings/");
    // What a write cut short leaves behind is not a save.
    fs::create_directories(Data() / "Settings");
    WriteFile(Data() / "Settings" / ".Game.binary.tmp-1-2", "half");
    auto saves = FileManager::ListSaves();  // waits for the two writes
    const auto after = std::chrono::system_clock::now() + std::chrono::seconds(5);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].Path, Data() / "Progress" / "SaveSlot.binary");
    EXPECT_EQ(saves[0].Size, 5u);
    EXPECT_EQ(saves[1].Path, Data() / "Settings" / "Game.binary");
    EXPECT_EQ(saves[1].Size, 1u);
    for (const auto& save : saves) {
        EXPECT_GT(save.ModificationTime, before);
        EXPECT_LT(save.ModificationTime, after);
    }
}

TEST_F(FileManagerTest, RecordsRoundTripAndASaveTakesTheRecordAsItWasAtTheCall) {
    Note note{"first", 1};
    FileManager::Save(note, "Note");
    note.Text = "changed after the call";
    EXPECT_EQ(FileManager::Load<Note>("Note"), (Note{"first", 1}));
    auto graph = FileManager::LoadGraph("Note");
    ASSERT_TRUE(graph);
    ASSERT_NE(graph->RootObject(), nullptr);
    EXPECT_EQ(graph->RootObject()->ClassName(), "GameEngine.Note");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(FileManagerTest, AFileThatDoesNotDecodeIsSetAsideAndLoadsAsNone) {
    struct Case {
        const char* What;
        std::string Content;
    };
    // A real file cut short, an empty one, text, and a valid file holding another kind of record.
    FileManager::Save(Note{"whole", 5}, "Whole");
    FileManager::Flush();
    const std::string whole = ReadFile(Data() / "SaveManager" / "Whole.binary");
    platform::nrbf::Object other{"GameEngine.SomethingElse"};
    other.Set("Text", platform::nrbf::String("x"));
    std::string otherBytes;
    {
        std::string error;
        auto bytes = platform::nrbf::NrbfWriter::Write(other, error);
        ASSERT_TRUE(bytes) << error;
        otherBytes.assign(bytes->begin(), bytes->end());
    }
    const Case cases[] = {{"cut short", whole.substr(0, whole.size() / 2)},
                          {"empty", ""},
                          {"text", "{\"Text\": \"x\"}"},
                          {"another record", otherBytes}};
    fs::create_directories(Data() / "SaveManager");
    // The same file damaged again and again: each copy keeps its own number, so the earlier ones survive.
    const char* kept[] = {"Note.binary.corrupt", "Note.binary.corrupt-2", "Note.binary.corrupt-3",
                          "Note.binary.corrupt-4"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const fs::path file = Data() / "SaveManager" / "Note.binary";
        WriteFile(file, c.Content);
        log.Clear();
        EXPECT_FALSE(FileManager::Load<Note>("Note")) << c.What;
        EXPECT_FALSE(fs::exists(file)) << c.What;
        for (std::size_t k = 0; k <= i; ++k)
            EXPECT_EQ(ReadFile(Data() / "SaveManager" / kept[k]), cases[k].Content) << c.What << " " << kept[k];
        // One line, naming the file it was kept as.
        ASSERT_EQ(log.Entries().size(), 1u) << c.What;
        EXPECT_NE(log.Entries()[0].Text.find(kept[i]), std::string::npos) << log.Entries()[0].Text;
        // Nothing left to read: the owner starts from defaults and its next save writes a fresh file.
        EXPECT_FALSE(FileManager::Load<Note>("Note"));
        FileManager::Save(Note{"fresh", 2}, "Note");
        EXPECT_EQ(FileManager::Load<Note>("Note"), (Note{"fresh", 2}));
    }
}

TEST_F(FileManagerTest, SomethingUnreadableInTheWayIsSetAsideToo) {
    // A folder where the save file belongs: it cannot be read, and no save could ever replace it.
    fs::create_directories(Data() / "SaveManager" / "Note.binary" / "inner");
    EXPECT_FALSE(FileManager::Load<Note>("Note"));
    EXPECT_TRUE(fs::is_directory(Data() / "SaveManager" / "Note.binary.corrupt" / "inner"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);    // why it could not be read
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // where it was kept
    FileManager::Save(Note{"saved", 3}, "Note");
    EXPECT_EQ(FileManager::Load<Note>("Note"), (Note{"saved", 3}));
}

TEST_F(FileManagerTest, ARecordThatCannotBeEncodedLeavesTheOldFile) {
    FileManager::SaveBytes(Bytes("old"), "Other");
    FileManager::Save(Unwritable{}, "Other");
    FileManager::Flush();
    EXPECT_EQ(ReadFile(Data() / "SaveManager" / "Other.binary"), "old");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Other.binary"));
}

// A named pipe where a save belongs once held the game in `open` forever. It is refused at once, kept aside like
// anything else in the way, and the next save writes a real file.
TEST_F(FileManagerTest, ANamedPipeInPlaceOfASaveIsRefusedWithoutWaiting) {
    fs::create_directories(Data() / "SaveManager");
    const fs::path file = Data() / "SaveManager" / "Note.binary";
    ASSERT_TRUE(MakeNamedPipe(file));
    std::optional<Note> loaded = Note{"unset", 0};
    ASSERT_TRUE(FinishesInTime(file, [&] { loaded = FileManager::Load<Note>("Note"); }))
        << "loading a save waited on a named pipe";
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"" + file.string() + "\": it is a named pipe (expected a "
                                                   "regular file)"));
    EXPECT_EQ(fs::status(Data() / "SaveManager" / "Note.binary.corrupt").type(), fs::file_type::fifo);
    FileManager::Save(Note{"saved", 3}, "Note");
    EXPECT_EQ(FileManager::Load<Note>("Note"), (Note{"saved", 3}));
}

// The save store's first use clears what killed writes of earlier runs left anywhere in the save folder, and
// nothing a running writer may still rename.
TEST_F(FileManagerTest, FirstUseRemovesTemporariesOfEndedWritersOnly) {
    const long dead = DeadProcessId();
    fs::create_directories(Data() / "Progress");
    const fs::path stale = Data() / "Progress" / TemporaryName("SaveSlot.binary", dead);
    const fs::path live = Data() / "Progress" / TemporaryName("SaveSlot.binary", 1);
    WriteFile(stale, "half");
    WriteFile(live, "half");
    EXPECT_FALSE(FileManager::LoadBytes("SaveSlot", "Progress/"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
