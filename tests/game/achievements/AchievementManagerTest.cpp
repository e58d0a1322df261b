// The achievement list and its file: unlocks and progress by identifier, the announcements they make, the file
// kept through the save store across restarts, and damaged or foreign files set aside with the authored list
// standing.

#include "game/achievements/AchievementManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/achievements/AchievementList.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/EventRegister.h"
#include "game/core/FileManager.h"
#include "game/core/events/AchievementUnlockedEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/progress/SaveSlot.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using platform::LogCapture;
using platform::LogLevel;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Three achievements: a plain one, a progress one with target 3 and a progress one with target 0.
constexpr std::string_view FixtureList = R"({
  "AchievementsListID": "AchievementsList",
  "Achievements": [
    {"AchievementID": "FloorIsLava", "Title": "Achievement_FloorIsLava", "Points": 25},
    {"AchievementID": "Counter", "AchievementType": "Progress", "ProgressTarget": 3},
    {"AchievementID": "AtOnce", "AchievementType": "Progress", "ProgressTarget": 0}
  ]
})";

// Hears what an unlock announces.
struct Announcements : EventListener<AchievementUnlockedEvent>, EventListener<GameEvent> {
    // Identifiers in the order they were announced, with repeats kept, so a second announcement
    // shows up as an extra entry.
    std::vector<std::string> Unlocked;
    int Saves = 0;
    // Both listener bases share the function names, so the template argument picks which event is
    // meant. Each registration needs its match in the destructor.
    Announcements() {
        EventRegister::KelEventStartListening<AchievementUnlockedEvent>(this);
        EventRegister::KelEventStartListening<GameEvent>(this);
    }
    // Without this the event system would keep calling an object that went out of scope with its
    // test.
    ~Announcements() override {
        EventRegister::KelEventStopListening<AchievementUnlockedEvent>(this);
        EventRegister::KelEventStopListening<GameEvent>(this);
    }
    void OnKelEvent(AchievementUnlockedEvent event) override { Unlocked.push_back(event.Achievement->AchievementID); }
    // The comparison adds 1 for "Save" and 0 for any other game event.
    void OnKelEvent(GameEvent event) override { Saves += event.EventName == "Save"; }
};

// The file's record with its array written as null, which a damaged or hand-made file may hold.
struct NullArrayFile {
    // Borrowed from the real record, so the file passes as the achievements record by name and
    // differs only in its null array.
    static constexpr std::string_view ClassName = SerializedAchievementManager::ClassName;
    platform::nrbf::Object ToGraph() const {
        platform::nrbf::Object object{std::string(ClassName)};
        object.Set("Achievements", platform::nrbf::Null());
        return object;
    }
    // The tests only write this type. The file is read back as SerializedAchievementManager, so
    // nothing needs to be rebuilt here.
    static std::optional<NullArrayFile> FromGraph(const platform::nrbf::Object&, std::string* = nullptr) { return {}; }
    bool operator==(const NullArrayFile&) const = default;
};

class AchievementManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the test before anything is written if no temporary folder could be made.
        ASSERT_FALSE(data.Path().empty());
        platform::AppData::SetOverride(data.Path());
        _contentRoot = platform::ContentFolder::Root();
        fs::create_directories(content / "resources" / "Achievements");
        WriteFile(content / "resources" / "Achievements" / "AchievementList.json", FixtureList);
        platform::ContentFolder::SetRoot(content.Path());
        AchievementManager::LoadAchievementList();
        // Comes after the list, because saved states are matched by identifier to entries that
        // must already be loaded.
        AchievementManager::LoadSavedAchievements();
    }
    void TearDown() override {
        // Pending writes finish while the data folder is still the temporary one. Only then are
        // the entries dropped and the global roots put back.
        FileManager::Flush();
        AchievementManager::Clear();
        platform::AppData::Reset();
        platform::ContentFolder::SetRoot(_contentRoot);
    }

    // A new run on the same data folder.
    void Restart() {
        // Pending saves must reach the disk before the load below reads the file. Clear then drops
        // the states in memory, so whatever is seen afterwards came from the two files.
        FileManager::Flush();
        AchievementManager::Clear();
        AchievementManager::LoadAchievementList();
        AchievementManager::LoadSavedAchievements();
    }

    // An unknown identifier fails the test but does not end it: the caller gets a default entry
    // instead of a null pointer. Otherwise the reference is to the manager's live entry, so call
    // this again after Restart instead of keeping the result.
    static const Achievement& Get(std::string_view id) {
        const Achievement* a = AchievementManager::AchievementManagerContains(id);
        EXPECT_NE(a, nullptr) << id;
        static const Achievement none;
        return a ? *a : none;
    }
    // Spelled out by hand instead of asked of the store, so a change in where the file lands makes
    // these tests fail.
    fs::path FilePath() const { return data.Path() / "Data" / "Achievements" / "AchievementsList.binary"; }

    tesmora::test::TestWorld world;
    TempFolder data;
    TempFolder content;

private:
    fs::path _contentRoot;
};

TEST_F(AchievementManagerTest, AnUnlockAnnouncesItselfOnceAndKeepsItsFirstTime) {
    Announcements heard;
    LogCapture log;
    AchievementManager::UnlockAchievement("FloorIsLava");
    // A copy, not a reference, so it still holds the first time when later calls touch the entry.
    const platform::nrbf::DateTime first = Get("FloorIsLava").UnlockedDateTime;
    EXPECT_TRUE(Get("FloorIsLava").UnlockedStatus);
    EXPECT_NE(first.Ticks, 0);

    AchievementManager::UnlockAchievement("FloorIsLava");
    EXPECT_EQ(log.Count(LogLevel::Info), 2) << "the unlock line is logged every time";
    EXPECT_TRUE(log.Has(LogLevel::Info, "Achievement Unlocked:FloorIsLava"));
    // Two calls but one announcement and one "Save": the log line is the only thing the repeated
    // unlock produces.
    EXPECT_EQ(heard.Unlocked, std::vector<std::string>{"FloorIsLava"});
    EXPECT_EQ(heard.Saves, 1);
    EXPECT_EQ(Get("FloorIsLava").UnlockedDateTime, first);

    // Locked again, the next unlock is a new one: announced again, with a new time.
    AchievementManager::LockAchievement("FloorIsLava");
    EXPECT_FALSE(Get("FloorIsLava").UnlockedStatus);
    EXPECT_EQ(Get("FloorIsLava").UnlockedDateTime, first) << "locking keeps the date";
    AchievementManager::UnlockAchievement("FloorIsLava");
    EXPECT_EQ(heard.Unlocked.size(), 2u);
    // Greater or equal, since the clock may not have moved between two calls this close together.
    EXPECT_GE(Get("FloorIsLava").UnlockedDateTime.Ticks, first.Ticks);
}

TEST_F(AchievementManagerTest, ProgressClampsAtItsTargetAndUnlocksOnce) {
    Announcements heard;
    AchievementManager::AddProgress("Counter", 2);
    EXPECT_FALSE(Get("Counter").UnlockedStatus);
    EXPECT_EQ(Get("Counter").ProgressCurrent, 2);
    // 2 + 5 = 7 is cut to the target of 3, and reaching it unlocks the achievement.
    AchievementManager::AddProgress("Counter", 5);
    EXPECT_EQ(Get("Counter").ProgressCurrent, 3);
    EXPECT_TRUE(Get("Counter").UnlockedStatus);
    AchievementManager::SetProgress("Counter", 9);
    EXPECT_EQ(Get("Counter").ProgressCurrent, 3);
    // Checked after the SetProgress call as well, so meeting the target again must not announce a
    // second time.
    EXPECT_EQ(heard.Unlocked, std::vector<std::string>{"Counter"});

    // A target of 0 is met by any progress call, even one that adds nothing.
    AchievementManager::AddProgress("AtOnce", 0);
    EXPECT_TRUE(Get("AtOnce").UnlockedStatus);
}

TEST_F(AchievementManagerTest, UnknownIdentifiersAndCallsBeforeLoadingDoNothingSilently) {
    Announcements heard;
    LogCapture log;
    AchievementManager::UnlockAchievement("floorislava");  // exact, case-sensitive
    AchievementManager::AddProgress("Nobody", 3);
    // With the list emptied, an identifier that was valid a moment ago is as unknown as any other.
    AchievementManager::Clear();
    AchievementManager::UnlockAchievement("FloorIsLava");
    EXPECT_TRUE(heard.Unlocked.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AchievementManagerTest, UnlocksAndProgressSurviveARestart) {
    AchievementManager::UnlockAchievement("FloorIsLava");
    AchievementManager::AddProgress("Counter", 2);
    // Taken before the restart, which discards the entry it comes from.
    const platform::nrbf::DateTime when = Get("FloorIsLava").UnlockedDateTime;
    AchievementManager::SaveAchievements();
    Restart();
    EXPECT_TRUE(Get("FloorIsLava").UnlockedStatus);
    // Exact equality: the time must come through the file without being rounded.
    EXPECT_EQ(Get("FloorIsLava").UnlockedDateTime, when);
    // 2 of 3 is kept as it was, so partial progress is saved as well as finished unlocks.
    EXPECT_EQ(Get("Counter").ProgressCurrent, 2);
    EXPECT_FALSE(Get("AtOnce").UnlockedStatus);
    EXPECT_TRUE(fs::is_regular_file(FilePath()));
}

TEST_F(AchievementManagerTest, AnEntryTheListNoLongerHasLoadsAndIsDroppedAtTheNextSave) {
    // Stands in for a file from an earlier list. Each entry gives identifier, unlocked, progress
    // and unlock time.
    SerializedAchievementManager old;
    old.Achievements.push_back({"Retired", true, 0, SaveSlot::LocalNow()});
    old.Achievements.push_back({"Counter", false, 1, {}});
    // The same name and folder that the manager uses, so the restart picks this file up as its
    // own.
    FileManager::Save(old, "AchievementsList", AchievementManager::SaveFolderName);
    Restart();
    EXPECT_EQ(Get("Counter").ProgressCurrent, 1);
    EXPECT_EQ(AchievementManager::AchievementManagerContains("Retired"), nullptr);

    AchievementManager::SaveAchievements();
    FileManager::Flush();
    std::optional<SerializedAchievementManager> saved =
        FileManager::Load<SerializedAchievementManager>("AchievementsList", AchievementManager::SaveFolderName);
    ASSERT_TRUE(saved);
    std::vector<std::string> ids;
    for (const SerializedAchievement& e : saved->Achievements) ids.push_back(e.AchievementID);
    // The saved entries follow the loaded list, not the old file: Retired is gone, and FloorIsLava
    // and AtOnce appear although the old file had neither.
    EXPECT_EQ(ids, (std::vector<std::string>{"FloorIsLava", "Counter", "AtOnce"}));
}

// Each file the store cannot take as the achievements record is set aside before anything is written over it,
// and the authored states stand.
TEST_F(AchievementManagerTest, AFileThatIsNotTheAchievementsRecordIsSetAsideAndTheAuthoredListStands) {
    struct Case {
        const char* Name;
        // A plain function pointer, which the lambdas below can convert to because they capture
        // nothing.
        void (*Write)(const fs::path& file);
    };
    const Case cases[] = {
        {"damaged bytes", [](const fs::path& file) { WriteFile(file, "not a save file at all"); }},
        {"another record", [](const fs::path&) {
             // A well-formed file that holds a different record. It goes through the store, so the
             // path argument is not needed.
             FileManager::Save(SaveSlot{}, "AchievementsList", AchievementManager::SaveFolderName);
         }},
        {"a null array", [](const fs::path&) {
             FileManager::Save(NullArrayFile{}, "AchievementsList", AchievementManager::SaveFolderName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A write still pending from the previous case could otherwise bring the folder back after
        // it is removed.
        FileManager::Flush();
        // Also removes the copy set aside by the previous case, so each case must produce its own.
        fs::remove_all(data.Path() / "Data" / "Achievements");
        fs::create_directories(FilePath().parent_path());
        c.Write(FilePath());
        FileManager::Flush();
        // Read after the flush, when the bytes are final, and before the restart moves the file.
        const std::string before = tesmora::test::ReadFile(FilePath());
        // Starts after the file is written, so only messages from the restart are counted.
        LogCapture log;
        Restart();
        EXPECT_FALSE(Get("FloorIsLava").UnlockedStatus);
        EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1);
        fs::path aside = FilePath();
        // Appends to the file name itself, without a separator, so the copy sits beside the
        // original.
        aside += FileManager::CorruptSuffix;
        EXPECT_EQ(tesmora::test::ReadFile(aside), before) << "the player's file is kept aside, byte for byte";
    }
}

TEST_F(AchievementManagerTest, ResetLocksEverythingAndDeletesTheFolder) {
    AchievementManager::UnlockAchievement("FloorIsLava");
    AchievementManager::AddProgress("Counter", 2);
    AchievementManager::SaveAchievements();
    // The file has to be on disk first, or its absence after the reset would prove nothing.
    FileManager::Flush();
    ASSERT_TRUE(fs::exists(FilePath()));
    LogCapture log;
    AchievementManager::ResetAllAchievements();
    FileManager::Flush();
    EXPECT_FALSE(Get("FloorIsLava").UnlockedStatus);
    EXPECT_EQ(Get("Counter").ProgressCurrent, 0);
    // Looks for the folder, not just the file, since the reset removes both.
    EXPECT_FALSE(fs::exists(FilePath().parent_path()));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Achievements Reset!"));
}

struct ListCase {
    const char* Name;
    const char* Json;
    std::vector<std::string> Ids;  // what loads
    // Null means that no error may be reported.
    const char* Error;             // a fragment of the one error line, or none
};

class AchievementListParse : public ::testing::TestWithParam<ListCase> {};

TEST_P(AchievementListParse, BadEntriesAreReportedAndLeftOut) {
    const ListCase& c = GetParam();
    std::vector<std::string> errors;
    // The path is only a label here: the text is passed in directly, and the label must come back
    // at the front of the error.
    std::optional<AchievementList> list = AchievementList::Parse(c.Json, "content/resources/x.json", errors);
    std::vector<std::string> ids;
    // A parse that yields no list leaves ids empty, which is what the NoList case expects.
    if (list)
        for (const auto& a : list->Achievements) ids.push_back(a->AchievementID);
    EXPECT_EQ(ids, c.Ids);
    if (c.Error) {
        // An assertion, because the next checks read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(errors[0].rfind("content/resources/x.json: ", 0), 0u) << errors[0];
    } else {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// An entry without a usable identifier is dropped, and a repeated one keeps its first occurrence.
// A bad value in another field is reported but the entry still loads, as with LoudVolume, which
// still yields A. The case names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementListParse,
    ::testing::Values(
        ListCase{"Sound", R"({"Achievements": [{"AchievementID": "A"}, {"AchievementID": "B"}]})", {"A", "B"}, nullptr},
        ListCase{"Repeated", R"({"Achievements": [{"AchievementID": "A"}, {"AchievementID": "A"}]})", {"A"},
                 "listed twice"},
        ListCase{"NoIdentifier", R"({"Achievements": [{"Points": 3}, {"AchievementID": "B"}]})", {"B"},
                 "Achievements[0].AchievementID"},
        ListCase{"NotAnObject", R"({"Achievements": [7, {"AchievementID": "B"}]})", {"B"}, "Achievements[0]"},
        ListCase{"BadType", R"({"Achievements": [{"AchievementID": "A", "AchievementType": "Counter"}]})", {"A"},
                 "Simple or Progress"},
        ListCase{"LoudVolume", R"({"Achievements": [{"AchievementID": "A", "UnlockedSoundVolume": 4}]})", {"A"},
                 "a volume from 0 to 1"},
        ListCase{"EscapingPath", R"({"Achievements": [{"AchievementID": "A", "UnlockedImage": "../../etc/passwd"}]})",
                 {"A"}, "a path under content/resources"},
        ListCase{"NegativeTarget", R"({"Achievements": [{"AchievementID": "A", "ProgressTarget": -2}]})", {"A"},
                 "ProgressTarget"},
        ListCase{"NoList", R"({"AchievementsListID": "L"})", {}, "Achievements"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShippedAchievementList, ListsEveryAchievementTheRulesUnlockWithItsFiles) {
    // Runs on the real content folder, so an achievement added to the rules without a list entry,
    // or an entry whose file is missing, fails here.
    EXPECT_TRUE(AchievementList::CheckContent(TESMORA_CONTENT_DIR).empty())
        << AchievementList::CheckContent(TESMORA_CONTENT_DIR).front();
}

TEST(ShippedAchievementList, TheCheckNamesAMissingIdentifierAndAMissingFile) {
    TempFolder content;
    fs::create_directories(content / "resources" / "Achievements");
    // One entry only, with an image that does not exist, so both kinds of error come out of a
    // single check.
    WriteFile(content / "resources" / "Achievements" / "AchievementList.json",
              R"({"Achievements": [{"AchievementID": "FloorIsLava", "UnlockedImage": "Achievements/None.png"}]})");
    const std::vector<std::string> errors = AchievementList::CheckContent(content.Path());
    // One error for the missing image, plus one for each rule identifier except FloorIsLava, which
    // is listed. With five rule identifiers that would be 1 + 4 = 5.
    ASSERT_EQ(errors.size(), 1u + AchievementList::RuleIdentifiers().size() - 1);
    EXPECT_NE(errors[0].find("\"Achievements/None.png\" not found"), std::string::npos) << errors[0];
    // Errors about listed entries come first, so the unlisted identifiers start at index 1.
    EXPECT_NE(errors[1].find("\"WelcomeToTesmora!\" is unlocked by the rules but not listed"), std::string::npos)
        << errors[1];
}

}  // namespace
