#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempFolder.h"

using platform::AtomicFile;
using platform::LogCapture;
using platform::LogLevel;
using tesmora::test::ReadFile;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
    }
    void TearDown() override { platform::Log::SetPrintEnabled(true); }

    TempFolder folder;
    LogCapture log;
};

// Lowers the largest file this process may write, so that a write fails part-way even when the tests run as root
// (permissions do not stop root). The signal the kernel sends for it is ignored so the write returns an error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        _ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    bool Ok() const { return _ok; }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
    bool _ok = false;
};

}  // namespace

TEST_F(AtomicFileTest, ReplaceWritesExactBytesAndLeavesOnlyTheTarget) {
    // Bytes a text path could mangle: an embedded NUL, a lone CR, a high byte.
    const std::string first("one\0two\r\xff", 9);
    ASSERT_TRUE(AtomicFile::Replace(folder / "save.bin", first));
    EXPECT_EQ(ReadFile(folder / "save.bin"), first);

    const std::vector<std::byte> second{std::byte{1}, std::byte{0}, std::byte{2}};
    ASSERT_TRUE(AtomicFile::Replace(folder / "save.bin", std::span<const std::byte>(second)));
    EXPECT_EQ(ReadFile(folder / "save.bin"), std::string("\x01\x00\x02", 3));

    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.bin"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AtomicFileTest, ReplaceCreatesMissingParentFolders) {
    const auto target = folder / "Data" / "Settings" / "Game.binary";
    ASSERT_TRUE(AtomicFile::Replace(target, "settings"));
    EXPECT_EQ(ReadFile(target), "settings");
}

TEST_F(AtomicFileTest, ReplaceOfAnEmptyPayloadGivesAnEmptyFile) {
    WriteFile(folder / "f", "old");
    ASSERT_TRUE(AtomicFile::Replace(folder / "f", std::string_view{}));
    EXPECT_TRUE(std::filesystem::exists(folder / "f"));
    EXPECT_EQ(ReadFile(folder / "f"), "");
}

// The write fails after the temporary was created and partly filled: the old file must be whole, the temporary
// gone, and exactly one error line must name the file.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    const auto target = folder / "SaveSlot.binary";
    WriteFile(target, "old content");
    const std::string big(64 * 1024, 'x');
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        written = AtomicFile::Replace(target, big);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"SaveSlot.binary"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, target.string()));
}

// Failures before any byte is written: each must report, create nothing, and leave the folder as it was.
TEST_F(AtomicFileTest, ReplaceFailsCleanlyWhenThePathCannotHoldAFile) {
    WriteFile(folder / "plain-file", "keep me");
    std::filesystem::create_directories(folder / "a-folder" / "inside");
    WriteFile(folder / "a-folder" / "inside" / "x", "keep me too");

    struct Case {
        const char* name;
        std::filesystem::path target;
    };
    const Case cases[] = {
        {"parent is a regular file", folder / "plain-file" / "save.binary"},
        {"grandparent is a regular file", folder / "plain-file" / "sub" / "save.binary"},
        {"target is a non-empty folder", folder / "a-folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(AtomicFile::Replace(c.target, "new"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.target.string()));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a-folder", "plain-file"}));
        EXPECT_EQ(ReadFile(folder / "plain-file"), "keep me");
        EXPECT_EQ(ReadFile(folder / "a-folder" / "inside" / "x"), "keep me too");
    }
    // The folder being replaced must still hold only what it held (no temporary left in it either).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "a-folder"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AtomicFileTest, ReadAllGivesTheContentOrNone) {
    WriteFile(folder / "f", std::string("a\0b", 3));
    EXPECT_EQ(AtomicFile::ReadAll(folder / "f"), std::string("a\0b", 3));

    // Missing is the ordinary "nothing saved yet" case: no log line.
    EXPECT_EQ(AtomicFile::ReadAll(folder / "missing"), std::nullopt);
    EXPECT_EQ(AtomicFile::ReadAll(folder / "f" / "under-a-file"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Present but unusable: none, and one line each naming the path.
    std::filesystem::create_directories(folder / "dir");
    EXPECT_EQ(AtomicFile::ReadAll(folder / "dir"), std::nullopt);
    EXPECT_EQ(AtomicFile::ReadAll(folder / "f", 2), std::nullopt);  // 3 bytes against a limit of 2
    EXPECT_EQ(AtomicFile::ReadAll("/dev/zero"), std::nullopt);      // would never end
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, (folder / "dir").string()));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, (folder / "f").string()));
}

// Opening a named pipe for reading waits for a writer that never comes: the read must refuse it at once instead.
TEST_F(AtomicFileTest, ReadAllRefusesANamedPipeWithoutWaitingForAWriter) {
    const auto pipe = folder / "prefs.json";
    ASSERT_TRUE(tesmora::test::MakeNamedPipe(pipe));
    std::optional<std::string> got = std::string("unset");
    ASSERT_TRUE(tesmora::test::FinishesInTime(pipe, [&] { got = AtomicFile::ReadAll(pipe); }))
        << "reading a named pipe waited for a writer";
    EXPECT_EQ(got, std::nullopt);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Text,
              "Could not read file \"" + pipe.string() + "\": it is a named pipe (expected a regular file)");
}

// Each damaged copy gets a name of its own: the second never replaces the first, a gap is filled, and what is
// not there to move leaves everything as it was.
TEST_F(AtomicFileTest, MoveAsideNumbersTheCopiesAndNeverReplacesOne) {
    const auto file = folder / "slot";
    const char* expected[] = {"slot.corrupt", "slot.corrupt-2", "slot.corrupt-3"};
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "damage " + std::to_string(i));
        std::error_code ec;
        auto aside = AtomicFile::MoveAside(file, ".corrupt", ec);
        ASSERT_TRUE(aside) << ec.message();
        EXPECT_EQ(*aside, folder / expected[i]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(folder / expected[i]), "damage " + std::to_string(i));
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::remove(folder / "slot.corrupt-2");
    WriteFile(file, "fourth");
    std::error_code ec;
    EXPECT_EQ(AtomicFile::MoveAside(file, ".corrupt", ec), folder / "slot.corrupt-2");
    EXPECT_EQ(ReadFile(folder / "slot.corrupt-3"), "damage 2");

    EXPECT_EQ(AtomicFile::MoveAside(folder / "missing", ".corrupt", ec), std::nullopt);
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.corrupt"));
}

// A write killed between creating its temporary and renaming it leaves ".NAME.tmp-PID-N" behind. Only those of
// processes that have ended go: a live writer (this process, or the system's first process) may still rename its.
TEST_F(AtomicFileTest, StaleTemporariesOfEndedProcessesAreRemovedAndNoOtherFile) {
    using tesmora::test::TemporaryName;
    const long dead = tesmora::test::DeadProcessId();
    const std::string stale = TemporaryName("prefs.json", dead, 3);
    const std::string staleBelow = TemporaryName("Game.binary", dead);
    const std::vector<std::string> kept = {
        TemporaryName("prefs.json", ::getpid()),
        TemporaryName("prefs.json", 1),
        "prefs.json",
        ".prefs.json.tmp-" + std::to_string(dead),        // not the writer's shape
        ".prefs.json.tmp-" + std::to_string(dead) + "-x",
        "prefs.json.tmp-" + std::to_string(dead) + "-0",  // not hidden
    };
    for (const std::string& name : kept) WriteFile(folder / name, "keep");
    WriteFile(folder / stale, "half");
    std::filesystem::create_directories(folder / "Data");
    WriteFile(folder / "Data" / staleBelow, "half");

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / stale));
    EXPECT_TRUE(std::filesystem::exists(folder / "Data" / staleBelow));  // not asked to look below
    for (const std::string& name : kept) EXPECT_EQ(ReadFile(folder / name), "keep") << name;
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].Text.find(stale), std::string::npos) << log.Entries()[0].Text;

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path(), true), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Data" / staleBelow));
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing", true), 0);
}
