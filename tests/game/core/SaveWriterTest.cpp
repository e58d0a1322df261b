// The save files' background writer: writes and deletes of one path land in call order, a load waits for its
// path's pending work, a writer killed at any moment leaves the old or the new file, and exit and shutdown
// signals finish what is queued. Driven through the file store, the writer's only caller.

#include "game/core/SaveWriter.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/core/SaveFolderFixture.h"

using namespace tesmora::test;

namespace {

class SaveWriterTest : public SaveFolderTest {};

}  // namespace

TEST_F(SaveWriterTest, WritesOfOnePathLandInCallOrderAcrossInterleavedPaths) {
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

TEST_F(SaveWriterTest, LoadRightAfterSaveSeesTheNewContent) {
    // Without waiting for its own pending writes a load would see an older file (or none) most of these times.
    for (int i = 0; i < 50; ++i) {
        std::string value = "value " + std::to_string(i) + std::string(static_cast<size_t>(i) * 100, '.');
        FileManager::SaveBytes(Bytes("unrelated"), "Other", "Progress/");
        FileManager::SaveBytes(Bytes(value), "SaveSlot", "Progress/");
        ASSERT_EQ(Text(FileManager::LoadBytes("SaveSlot", "Progress/")), value) << "round " << i;
    }
}

TEST_F(SaveWriterTest, DeletesAreOrderedWithTheWritesOfTheirPath) {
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

TEST_F(SaveWriterTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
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

TEST_F(SaveWriterTest, PendingWritesAreFinishedAtExitAndOnShutdownSignals) {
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

TEST_F(SaveWriterTest, WaitingForAFileWaitsForTheFolderDeleteThatHoldsIt) {
    // Called directly, below the file store's naming: the writer knows paths only.
    const fs::path dir = folder / "direct";
    const fs::path file = dir / "inner" / "one.binary";
    GameEngine::SaveWriter::Write(file, Bytes("first"));
    GameEngine::SaveWriter::DeleteFolder(dir);
    GameEngine::SaveWriter::WaitFor(file);
    // The write was queued before the folder's removal, so waiting for the file waits for both.
    EXPECT_FALSE(fs::exists(file));
    GameEngine::SaveWriter::Write(file, [](const std::string&, std::vector<std::uint8_t>& bytes) {
        bytes = Bytes("made on the worker");
        return true;
    });
    GameEngine::SaveWriter::Write(file, [](const std::string&, std::vector<std::uint8_t>&) { return false; });
    GameEngine::SaveWriter::Flush();
    EXPECT_EQ(GameEngine::SaveWriter::PendingCount(), 0);
    // An encoder with nothing to write leaves the file the earlier job wrote.
    EXPECT_EQ(ReadFile(file), "made on the worker");
}
