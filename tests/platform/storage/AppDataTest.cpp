#include "platform/storage/AppData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

using platform::AppData;
using platform::LogCapture;
using platform::LogLevel;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;

namespace {

// Saves the variables that choose the folder and puts them back afterwards, so no test sees another's settings
// and none writes into the real home folder.
class AppDataTest : public ::testing::Test {
protected:
    static constexpr const char* Names[] = {"TESMORA_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(Names[i]);
            _saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(Names[i]);
        }
        // Whatever else a case sets, the home folder is a temporary one.
        setenv("HOME", (folder / "home").c_str(), 1);
        AppData::Reset();
    }
    void TearDown() override {
        AppData::Reset();
        for (int i = 0; i < 3; ++i) {
            if (_saved[i])
                setenv(Names[i], _saved[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        }
        platform::Log::SetPrintEnabled(true);
    }

    TempFolder folder;
    LogCapture log;

private:
    std::optional<std::string> _saved[3];
};

}  // namespace

// Each source wins over everything below it: override > TESMORA_DATA_DIR > XDG_DATA_HOME > HOME.
TEST_F(AppDataTest, FolderComesFromTheStrongestSourceGiven) {
    struct Case {
        const char* name;
        bool override;
        bool env;
        bool xdg;
        std::filesystem::path expected;  // relative to the test folder
    };
    const Case cases[] = {
        {"all given", true, true, true, "override"},
        {"override alone", true, false, false, "override"},
        {"environment over XDG", false, true, true, "env"},
        {"XDG over home", false, false, true, "xdg/tesmora"},
        {"home only", false, false, false, "home/.local/share/tesmora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppData::Reset();
        unsetenv("TESMORA_DATA_DIR");
        unsetenv("XDG_DATA_HOME");
        if (c.override) AppData::SetOverride(folder / "override");
        if (c.env) setenv("TESMORA_DATA_DIR", (folder / "env").c_str(), 1);
        if (c.xdg) setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);

        const std::filesystem::path got = AppData::Folder();
        EXPECT_EQ(got, folder / c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(got));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AppDataTest, EmptyOrRelativeVariablesAreIgnored) {
    setenv("TESMORA_DATA_DIR", "", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(AppData::Folder(), folder / "home/.local/share/tesmora");
}

TEST_F(AppDataTest, RelativeOverrideIsMadeAbsolute) {
    AppData::SetOverride("some/relative");
    const auto got = AppData::Folder();
    EXPECT_TRUE(got.is_absolute());
    EXPECT_EQ(got, std::filesystem::current_path() / "some/relative");
    std::filesystem::remove_all(std::filesystem::current_path() / "some");
}

// The folder is fixed at first use; a later change of the environment needs Reset, as the tests do.
TEST_F(AppDataTest, FolderIsChosenOnceUntilReset) {
    setenv("TESMORA_DATA_DIR", (folder / "first").c_str(), 1);
    EXPECT_EQ(AppData::Folder(), folder / "first");
    setenv("TESMORA_DATA_DIR", (folder / "second").c_str(), 1);
    EXPECT_EQ(AppData::Folder(), folder / "first");
    EXPECT_FALSE(std::filesystem::exists(folder / "second"));

    // An override takes effect at once, without Reset.
    AppData::SetOverride(folder / "third");
    EXPECT_EQ(AppData::Folder(), folder / "third");
    AppData::SetOverride({});
    EXPECT_EQ(AppData::Folder(), folder / "second");
}

TEST_F(AppDataTest, UncreatableFolderIsReportedOnceAndStillReturned) {
    WriteFile(folder / "file", "");
    AppData::SetOverride(folder / "file" / "data");
    EXPECT_EQ(AppData::Folder(), folder / "file" / "data");
    EXPECT_EQ(AppData::Folder(), folder / "file" / "data");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, (folder / "file" / "data").string()));
}
