#include "game/core/FileManager.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/storage/nrbf/NrbfWriter.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"

using GameEngine::FileManager;
using platform::LogCapture;
using platform::LogLevel;
using tesmora::test::ReadFile;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return "<none>";
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// A small record of the kind every owner writes: a class with a string and a number.
struct Note {
    static constexpr std::string_view ClassName = "GameEngine.Note";
    std::string Text;
    std::int32_t Number = 0;

    platform::nrbf::Object ToGraph() const {
        platform::nrbf::Object object{std::string(ClassName)};
        object.Set("Text", platform::nrbf::String(Text)).Set("Number", platform::nrbf::Int32(Number));
        return object;
    }
    static std::optional<Note> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr) {
        auto text = object.GetString("Text");
        auto number = object.GetInt32("Number");
        if (object.ClassName() != ClassName || !text || !number) {
            if (error) *error = "not a note";
            return std::nullopt;
        }
        return Note{*text, *number};
    }
    bool operator==(const Note&) const = default;
};

// Another record, one the writer cannot encode: a number in a member declared as a string.
struct Unwritable {
    static constexpr std::string_view ClassName = "GameEngine.Unwritable";
    platform::nrbf::Object ToGraph() const {
        platform::nrbf::Object object{std::string(ClassName)};
        object.Set("Inner", platform::nrbf::Int32(3), platform::nrbf::MemberType::OfString());
        return object;
    }
    static std::optional<Unwritable> FromGraph(const platform::nrbf::Object&, std::string* = nullptr) {
        return Unwritable{};
    }
};

// Every test gets its own application data folder, so nothing reaches the player's saves or another test's.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
        appData = folder / "appdata";
        platform::AppData::SetOverride(appData);
    }
    void TearDown() override {
        FileManager::Flush();  // no write of this test may land in the next test's folder
        platform::AppData::Reset();
        platform::Log::SetPrintEnabled(true);
    }

    fs::path Data() const { return appData / "Data"; }

    TempFolder folder;
    fs::path appData;
    LogCapture log;
};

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

TEST_F(FileManagerTest, WritesOfOnePathLandInCallOrderAcrossInterleavedPaths) {
    // Sizes vary so that a write applied out of order, or two writes mixed, leave a visibly different file.
    for (int i = 0; i < 61; ++i) {
        const char* name = i % 3 == 0 ? "A" : (i % 3 == 1 ? "B" : "C");
        FileManager::SaveBytes(Bytes(std::string(name) + std::to_string(i) + std::string(i * 7, 'x')), name);
        // Midway, a load sets the writer going; the saves after it are queued while it works.
        if (i == 19) {
            EXPECT_EQ(Text(FileManager::LoadBytes("B")), "B19" + std::string(19 * 7, 'x'));
        }
    }
    FileManager::Flush();
    // The last call for A was i = 60, for B 58, for C 59.
    EXPECT_EQ(ReadFile(Data() / "SaveManager" / "A.binary"), "A60" + std::string(60 * 7, 'x'));
    EXPECT_EQ(ReadFile(Data() / "SaveManager" / "B.binary"), "B58" + std::string(58 * 7, 'x'));
    EXPECT_EQ(ReadFile(Data() / "SaveManager" / "C.binary"), "C59" + std::string(59 * 7, 'x'));
    EXPECT_EQ(FileManager::ListSaves().size(), 3u);  // no temporaries left behind
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(FileManagerTest, LoadRightAfterSaveSeesTheNewContent) {
    // Without waiting for its own pending writes a load would see an older file (or none) most of these times.
    for (int i = 0; i < 50; ++i) {
        std::string value = "value " + std::to_string(i) + std::string(static_cast<size_t>(i) * 100, '.');
        FileManager::SaveBytes(Bytes("unrelated"), "Other", "Progress/");
        FileManager::SaveBytes(Bytes(value), "SaveSlot", "Progress/");
        ASSERT_EQ(Text(FileManager::LoadBytes("SaveSlot", "Progress/")), value) << "round " << i;
    }
}

TEST_F(FileManagerTest, DeletesAreOrderedWithTheWritesOfTheirPath) {
    // A delete queued behind a write removes that write's file; a write queued behind the delete survives it.
    FileManager::SaveBytes(Bytes("old"), "0_Progress", "Progress/");
    FileManager::DeleteSave("0_Progress", "Progress/");
    EXPECT_FALSE(FileManager::LoadBytes("0_Progress", "Progress/"));
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(Data() / "Progress" / "0_Progress.binary"));

    FileManager::SaveBytes(Bytes("slot"), "SaveSlot", "Progress/");
    FileManager::SaveBytes(Bytes("p1"), "1_Progress", "Progress/");
    FileManager::DeleteSaveFolder("Progress/");
    EXPECT_FALSE(FileManager::LoadBytes("SaveSlot", "Progress/"));
    EXPECT_FALSE(FileManager::LoadBytes("1_Progress", "Progress/"));
    FileManager::SaveBytes(Bytes("new"), "SaveSlot", "Progress/");
    EXPECT_EQ(Text(FileManager::LoadBytes("SaveSlot", "Progress/")), "new");
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(Data() / "Progress" / "1_Progress.binary"));

    // The folder name is used as it stands: without the separator it names the same folder.
    FileManager::DeleteSaveFolder("Progress");
    FileManager::Flush();
    EXPECT_FALSE(fs::exists(Data() / "Progress"));
    EXPECT_EQ(log.Entries().size(), 0u);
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

TEST_F(FileManagerTest, SetAsideKeepsTheDamagedFileUnderCorruptName) {
    FileManager::SaveBytes(Bytes("damaged"), "SaveSlot", "Progress/");
    FileManager::Flush();
    FileManager::SaveBytes(Bytes("older damage"), "SaveSlot.binary.corrupt", "Progress/", true);
    FileManager::Flush();
    log.Clear();

    const fs::path file = Data() / "Progress" / "SaveSlot.binary";
    FileManager::SetAside(file, "not a save file");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(Data() / "Progress" / "SaveSlot.binary.corrupt"), "damaged");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].Text.find("SaveSlot.binary.corrupt"), std::string::npos);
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
    for (const Case& c : cases) {
        const fs::path file = Data() / "SaveManager" / "Note.binary";
        WriteFile(file, c.Content);
        log.Clear();
        EXPECT_FALSE(FileManager::Load<Note>("Note")) << c.What;
        EXPECT_FALSE(fs::exists(file)) << c.What;
        EXPECT_EQ(ReadFile(Data() / "SaveManager" / "Note.binary.corrupt"), c.Content) << c.What;
        // One line, naming the file it was kept as.
        ASSERT_EQ(log.Entries().size(), 1u) << c.What;
        EXPECT_NE(log.Entries()[0].Text.find("Note.binary.corrupt"), std::string::npos) << log.Entries()[0].Text;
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

namespace {

// Two records of very different sizes: any mix of them, or a cut-short write, decodes to neither (or not at all).
Note OldValue() { return Note{std::string(64 * 1024, 'o'), 1}; }
Note NewValue() { return Note{std::string(3 * 1024, 'n'), 2}; }

// Runs in a forked child: saves the two values in turn, telling the parent after each one has landed, until it is
// killed. Never returns.
[[noreturn]] void SaveForever(int readyPipe) {
    alarm(30);  // a parent that died must not leave it running
    for (int i = 0;; ++i) {
        FileManager::Save(i % 2 == 0 ? NewValue() : OldValue(), "SaveSlot", "Progress/");
        FileManager::Flush();
        char byte = 1;
        if (::write(readyPipe, &byte, 1) < 0) ::_exit(3);
    }
}

}  // namespace

TEST_F(FileManagerTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    FileManager::Save(OldValue(), "SaveSlot", "Progress/");
    FileManager::Flush();  // the worker is idle when we fork: the child starts a clean writer of its own

    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int sawOld = 0;
    int sawNew = 0;
    constexpr int Kills = 100;
    for (int round = 0; round < Kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Wait for the child's first landed write, so that the kill falls among writes, not before them. A child
        // that never gets there (it should within milliseconds) fails the test instead of hanging it.
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char byte = 0;
        const bool started = ::poll(&ready, 1, 10000) == 1 && ::read(pipeEnds[0], &byte, 1) == 1;
        if (!started) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(pipeEnds[0]);
            FAIL() << "round " << round << ": the saving child never finished a write";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        std::optional<Note> content = FileManager::Load<Note>("SaveSlot", "Progress/");
        ASSERT_TRUE(content) << "round " << round << ": the file does not decode";
        if (*content == OldValue()) {
            ++sawOld;
        } else if (*content == NewValue()) {
            ++sawNew;
        } else {
            FAIL() << "round " << round << ": the file decodes to neither value";
        }
    }
    EXPECT_FALSE(fs::exists(Data() / "Progress" / "SaveSlot.binary.corrupt"));
    // Both values were seen, so the kills did land at different points of the write cycle.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    RecordProperty("KilledWithOld", sawOld);
    RecordProperty("KilledWithNew", sawNew);
}

namespace {

enum class Ending { Exit, Sigterm, Sigint, Sighup };

// In a forked child: queues many writes and ends at once, the way `ending` says. Never returns.
[[noreturn]] void SaveManyAndEnd(Ending ending) {
    alarm(30);
    FileManager::InstallShutdownHandlers();
    for (int i = 0; i < 40; ++i)
        FileManager::SaveBytes(Bytes("file " + std::to_string(i) + std::string(8192, '#')), "F" + std::to_string(i),
                               "Many/");
    switch (ending) {
        case Ending::Exit: std::exit(0);
        case Ending::Sigterm: std::raise(SIGTERM); break;
        case Ending::Sigint: std::raise(SIGINT); break;
        case Ending::Sighup: std::raise(SIGHUP); break;
    }
    // The handler re-raises once the writes are done; this thread waits for that.
    for (;;) ::pause();
}

}  // namespace

TEST_F(FileManagerTest, PendingWritesAreFinishedAtExitAndOnShutdownSignals) {
    FileManager::Flush();
    struct Case {
        Ending How;
        int Signal;  // 0: a normal exit with status 0
    };
    const Case cases[] = {{Ending::Exit, 0}, {Ending::Sigterm, SIGTERM}, {Ending::Sigint, SIGINT},
                          {Ending::Sighup, SIGHUP}};
    for (const Case& c : cases) {
        FileManager::DeleteSaveFolder("Many/");
        FileManager::Flush();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveManyAndEnd(c.How);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (c.Signal == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            // The game still ends by the signal, as the player asked.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << "signal " << c.Signal;
        }
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(ReadFile(Data() / "Many" / ("F" + std::to_string(i) + ".binary")),
                      "file " + std::to_string(i) + std::string(8192, '#'))
                << "signal " << c.Signal << ", file " << i;
    }
}
