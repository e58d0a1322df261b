#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/log/Log.h"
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
