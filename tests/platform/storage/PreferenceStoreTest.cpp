#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempFolder.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;
using tesmora::test::ReadFile;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;

namespace {

// gtest builds a new fixture for each test, so no file or log count carries over from one test to
// the next.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose; printing is turned off to keep them out of the
        // test output.
        platform::Log::SetPrintEnabled(false);
        // A fatal failure in SetUp makes gtest skip the test body, so no store is opened under an
        // empty folder path.
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
    }
    // The print switch is static and outlives the fixture. gtest runs TearDown even after a fatal
    // failure in SetUp, so it is restored on that path too.
    void TearDown() override { platform::Log::SetPrintEnabled(true); }

    std::filesystem::path File() const { return folder / "prefs.json"; }

    TempFolder folder;
    LogCapture log;
};

}  // namespace

TEST_F(PreferenceStoreTest, ValuesAndTypesSurviveARestart) {
    {
        PreferenceStore store(File());
        store.SetFloat("GAMEENGINE_PREFS_MASTERVOLUME", 0.1f);
        store.SetInt("GAMEENGINE_GAME_SWIPETUTORIALSHOWN", 1);
        // The lowest int checks that the sign and the full range survive the JSON text.
        store.SetInt("negative", std::numeric_limits<int>::min());
        // The literal is split after \xa7 because a hex escape takes every hex digit that follows,
        // and the "a" of "ais" would be read as part of it. The quotes and the newline must be
        // escaped in JSON.
        store.SetString("language", "Fran\xc3\xa7" "ais \"quoted\"\n");
        store.SetFloat("whole", 2.0f);
    }
    // A new store on the same file stands for the next launch of the game.
    PreferenceStore next(File());
    // 0.1f is not exact in binary: the same float must come back bit for bit, not a nearby double's rounding.
    EXPECT_EQ(next.GetFloat("GAMEENGINE_PREFS_MASTERVOLUME", -1.0f), 0.1f);
    EXPECT_EQ(next.GetInt("GAMEENGINE_GAME_SWIPETUTORIALSHOWN", -1), 1);
    EXPECT_EQ(next.GetInt("negative", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(next.GetString("language", ""), "Fran\xc3\xa7" "ais \"quoted\"\n");
    // 2.0 must stay a float after the trip through JSON, where it could read back as the integer 2.
    EXPECT_EQ(next.GetFloat("whole", -1.0f), 2.0f);
    // The float getter alone would not show that the type was kept; the int getter has to miss as
    // well.
    EXPECT_EQ(next.GetInt("whole", -1), -1);
    // The first store started with no file at all, so this also shows that a missing file is not
    // an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskWithoutSave) {
    PreferenceStore store(File());
    // Created before the write below yet expected to see it, so a store must not read its file in
    // the constructor but at first use.
    PreferenceStore reader1(File());
    store.SetInt("a", 5);
    EXPECT_EQ(reader1.GetInt("a", 0), 5);

    store.SetInt("b", 6);
    store.DeleteKey("a");
    // A new reader is needed here, since the earlier one has already been used and may hold what
    // it read then.
    PreferenceStore reader2(File());
    EXPECT_FALSE(reader2.HasKey("a"));
    EXPECT_EQ(reader2.GetInt("b", 0), 6);

    // Clearing leaves a file without the keys; the file itself stays, as the folder listing below
    // shows.
    store.DeleteAll();
    PreferenceStore reader3(File());
    EXPECT_FALSE(reader3.HasKey("b"));
    // Only the file itself: no temporaries left beside it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

// A getter of another type than the stored one gives the caller's fallback; no conversion.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesTheFallback) {
    PreferenceStore store(File());
    store.SetInt("int", 3);
    store.SetFloat("float", 0.75f);
    // Text that would parse as a number, so a getter that converted would give itself away by
    // returning 7.
    store.SetString("string", "7");

    EXPECT_EQ(store.GetInt("int", -1), 3);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "fallback"), "fallback");

    EXPECT_EQ(store.GetFloat("float", -1.0f), 0.75f);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "fallback"), "fallback");

    EXPECT_EQ(store.GetString("string", "fallback"), "7");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);

    // HasKey ignores the type: a key is present even when a getter of another type gives its
    // fallback.
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent", 42), 42);
}

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheKey) {
    {
        PreferenceStore store(File());
        store.SetInt("k", 1);
        // A key has one type at a time, so this must drop the int. Left in both sections, it would
        // make the next load treat the file as damaged.
        store.SetString("k", "now text");
    }
    PreferenceStore next(File());
    EXPECT_EQ(next.GetString("k", ""), "now text");
    EXPECT_EQ(next.GetInt("k", -1), -1);
}

TEST_F(PreferenceStoreTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    PreferenceStore store(File());
    store.SetFloat("volume", 0.5f);
    // JSON has no form for NaN or infinity, so each of these two calls is refused with one
    // warning.
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // A fresh store shows that the refused values did not reach the file either.
    EXPECT_EQ(PreferenceStore(File()).GetFloat("volume", -1.0f), 0.5f);
}

TEST_F(PreferenceStoreTest, NothingIsWrittenUntilSomethingChanges) {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_FALSE(store.HasKey("missing"));
    // Reading a missing key must not create the file, while an explicit Save does so even with
    // nothing changed.
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

// Whatever is wrong with the file, it is moved aside byte for byte, one error line names it, the store starts
// empty, and the next change writes a fresh file without touching the damaged copy.
TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"cut short", "{\"version\": 1, \"ints\": {\"a\": 1"},
        {"not JSON", "volume=0.5\n"},
        {"top level array", "[1, 2]"},
        {"section not an object", "{\"ints\": [1]}"},
        {"int out of range", "{\"ints\": {\"a\": 2147483648}}"},
        {"fraction in ints", "{\"ints\": {\"a\": 1.5}}"},
        {"text in floats", "{\"floats\": {\"a\": \"0.5\"}}"},
        {"float beyond float range", "{\"floats\": {\"a\": 1e300}}"},
        {"number beyond double range", "{\"floats\": {\"a\": 1e999}}"},
        {"number in strings", "{\"strings\": {\"a\": 1}}"},
        {"key in two sections", "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}"},
        {"unknown version", "{\"version\": 2, \"ints\": {\"a\": 1}}"},
        // The last of two would win silently; which one the player meant is unknown.
        {"key twice in one section", "{\"ints\": {\"a\": 1, \"a\": 2}}"},
        // Describing this value in the error line once printed it whole, recursively, past the end of the stack.
        {"nested 65,000 levels", "{\"strings\": {\"a\": " + std::string(65000, '[') + std::string(65000, ']') + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        const auto file = own / "prefs.json";
        WriteFile(file, c.content);
        log.Clear();

        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, file.string()));
        EXPECT_EQ(ReadFile(own / "prefs.json.damaged"), c.content);

        store.SetInt("b", 2);
        EXPECT_EQ(ReadFile(own / "prefs.json.damaged"), c.content);
        EXPECT_EQ(PreferenceStore(file).GetInt("b", 0), 2);
        EXPECT_EQ(own.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.damaged"}));
    }
}

TEST_F(PreferenceStoreTest, AnOlderDamagedCopyIsKeptToo) {
    WriteFile(folder / "prefs.json.damaged", "first");
    WriteFile(File(), "second");
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_EQ(ReadFile(folder / "prefs.json.damaged"), "first");
    // The name was taken, so the second copy gets a number and the first keeps its content.
    EXPECT_EQ(ReadFile(folder / "prefs.json.damaged-2"), "second");
}

// A named pipe in place of the file once held the game's first preference read in `open` for good.
TEST_F(PreferenceStoreTest, ANamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    ASSERT_TRUE(tesmora::test::MakeNamedPipe(File()));
    PreferenceStore store(File());
    int got = 0;
    ASSERT_TRUE(tesmora::test::FinishesInTime(File(), [&] { got = store.GetInt("a", 7); }))
        << "reading the preferences waited on a named pipe";
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"" + File().string() + "\": it is a named pipe (expected a "
                                                   "regular file)"));
    store.SetInt("a", 1);
    EXPECT_EQ(PreferenceStore(File()).GetInt("a", 0), 1);
}

// What a write killed before its rename left goes when the store first reads; a live writer's stays.
TEST_F(PreferenceStoreTest, TemporariesOfEndedWritersAreRemovedWhenTheStoreStarts) {
    using tesmora::test::TemporaryName;
    const auto stale = folder / TemporaryName("prefs.json", tesmora::test::DeadProcessId());
    const auto live = folder / TemporaryName("prefs.json", 1);
    WriteFile(stale, "{\"ints\": {\"a\": 1");
    WriteFile(live, "{}");
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(PreferenceStoreTest, FileWithMissingSectionsOrExtraFieldsLoads) {
    WriteFile(File(), R"({"ints": {"a": 4}, "comment": "edited by hand", "floats": {"f": 1}})");
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("a", 0), 4);
    // A whole number in the floats section is a float all the same.
    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged"));
}

TEST_F(PreferenceStoreTest, UnwritableFileKeepsValuesInMemoryAndReports) {
    // A plain file where a folder is needed makes the write fail whatever the user's permissions.
    WriteFile(folder / "not-a-folder", "");
    PreferenceStore store(folder / "not-a-folder" / "prefs.json");
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store.Save());
    // Save tries the write again and reports again: one error from SetInt, one from Save.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PreferenceStoreTest, WrittenFileIsReadableJson) {
    PreferenceStore store(File());
    store.SetInt("i", 1);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "x");
    // Parsed objects are compared, so key order and spacing in the file do not matter.
    const auto json = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(json, nlohmann::json::parse(
                        R"({"version": 1, "ints": {"i": 1}, "floats": {"f": 0.5}, "strings": {"s": "x"}})"));
}

TEST_F(PreferenceStoreTest, DefaultStoreFollowsTheApplicationDataFolder) {
    TempFolder other;
    platform::AppData::SetOverride(folder.Path());
    PreferenceStore::Default().SetInt("where", 1);
    EXPECT_EQ(PreferenceStore::Default().Path(), folder / "prefs.json");

    platform::AppData::SetOverride(other.Path());
    // The same object now reads the other folder's (absent) file.
    EXPECT_FALSE(PreferenceStore::Default().HasKey("where"));
    // Reset comes before the last checks, which use explicit paths, so the override does not reach
    // later tests.
    platform::AppData::Reset();

    EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetInt("where", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(other / "prefs.json"));
}
