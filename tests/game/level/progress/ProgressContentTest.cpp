/*
 * Checks how wing and scene lists written as JSON become ProgressWing records, and what is logged
 * when the JSON is wrong. The shipped file is read with LoadFile, short inline texts go through
 * Parse, and Authored is called under two different content roots. The fixture captures the log,
 * so each test judges the returned wings together with the messages: good input must stay silent,
 * and bad input must cost one error.
 */
#include "game/level/progress/ProgressContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"

using GameEngine::ProgressContent;
using GameEngine::ProgressScene;
using GameEngine::ProgressWing;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class ProgressContentTest : public ::testing::Test {
protected:
    // The tests provoke errors on purpose, so printing is off while the capture still records
    // them. The switch is static and outlives the fixture, hence the reset in TearDown.
    void SetUp() override { platform::Log::SetPrintEnabled(false); }
    void TearDown() override { platform::Log::SetPrintEnabled(true); }
    LogCapture log;
};

}  // namespace

TEST_F(ProgressContentTest, TheShippedListStartsInTheCorridorAndHoldsEveryNamedLevel) {
    std::vector<ProgressWing> wings =
        ProgressContent::LoadFile(std::filesystem::path(TESMORA_CONTENT_DIR) / ProgressContent::FileName);
    EXPECT_EQ(log.Entries().size(), 0u);
    // An assertion that stops the test, because the lines below index wings[0] and then its first
    // scene.
    ASSERT_GE(wings.size(), 2u);
    ASSERT_FALSE(wings[0].Scenes.empty());
    // A new game goes straight to the first scene of the first wing: it alone is open.
    EXPECT_EQ(wings[0].Scenes[0].SceneName, "_StartCorridor");
    EXPECT_TRUE(wings[0].WingUnlocked);
    EXPECT_TRUE(wings[0].Scenes[0].LevelUnlocked);
    std::set<std::string> names;
    int unlocked = 0;
    for (const ProgressWing& wing : wings) {
        EXPECT_FALSE(wing.WingCompleted);
        for (const ProgressScene& scene : wing.Scenes) {
            names.insert(scene.SceneName);
            unlocked += scene.LevelUnlocked ? 1 : 0;
            EXPECT_FALSE(scene.LevelCompleted);
        }
    }
    // The first scene is already known to be open, so a total of one over all wings proves that no
    // other scene is.
    EXPECT_EQ(unlocked, 1);
    // The level the achievement rules refer to must be reachable through the list, and every listed scene must
    // exist: an exit that leads to a missing scene ends the run at the start scene.
    EXPECT_TRUE(names.count("Level_f_002"));
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TESMORA_CONTENT_DIR) / "scenes" / (name + ".scene.json")))
            << name;
    // The level selection is a hub, not a level with progress.
    EXPECT_FALSE(names.count("_LevelSelect"));
}

TEST_F(ProgressContentTest, ReadsFlagsAndCountsWithDefaultsForAbsentOnes) {
    // s2 gives only its name and W leaves out WingCompleted, so the comparisons below also pin the
    // defaults: false flags and a play count of 0.
    auto wings = ProgressContent::Parse(R"({"Wings": [
        {"WingName": "W", "WingUnlocked": true, "Scenes": [
            {"SceneName": "s1", "LevelUnlocked": true, "LevelCompleted": true, "PlayCount": 4},
            {"SceneName": "s2"}]},
        {"WingName": "Empty", "WingCompleted": true, "Scenes": []}]})",
                                        "test.json");
    EXPECT_EQ(log.Entries().size(), 0u);
    ASSERT_EQ(wings.size(), 2u);
    // The initializers put completed before unlocked, the reverse of the JSON above: W is {false,
    // true} because only WingUnlocked is given.
    EXPECT_EQ(wings[0], (ProgressWing{"W", false, true, {ProgressScene{"s1", true, true, 4}, ProgressScene{"s2"}}}));
    EXPECT_EQ(wings[1], (ProgressWing{"Empty", true, false, {}}));
}

TEST_F(ProgressContentTest, ABadEntryIsReportedAndLeftOut) {
    struct Case {
        const char* Json;
        const char* Fragment;  // in the one error line
        size_t Wings;          // wings still loaded
        size_t Scenes;         // scenes of the first wing still loaded
    };
    // Damage stays as local as possible. A bad scene field drops that scene and keeps its wing (1
    // wing, 0 scenes), a bad wing field drops the wing, and unreadable text or a wrong top level
    // yields nothing. Of two equal names the first stays, and scene names must differ across wings
    // too: the second "s" goes, leaving 2 wings with 1 scene in the first.
    const Case cases[] = {
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "s", "LevelUnlocked": "yes"}]}]})",
         "test.json: Wings[0].Scenes[0].LevelUnlocked: expected true or false, got \"yes\"", 1, 0},
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": ""}, {"SceneName": "ok"}]}]})",
         "Wings[0].Scenes[0].SceneName: expected a non-empty name", 1, 1},
        {R"({"Wings": [{"Scenes": []}, {"WingName": "W", "Scenes": [{"SceneName": "s"}]}]})",
         "Wings[0].WingName: expected a non-empty name, got nothing; the entry is left out", 1, 1},
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "s", "LevelUnlock": true}]}]})",
         "Wings[0].Scenes[0].LevelUnlock: expected one of the fields", 1, 0},
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "s", "PlayCount": -1}]}]})",
         "PlayCount: expected a whole number from 0 to 2147483647, got -1; the entry is left out", 1, 0},
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "s"}]}, {"WingName": "V", "Scenes": [{"SceneName": "s"}]}]})",
         "Wings[1].Scenes[0].SceneName: expected a name no other scene has", 2, 1},
        {R"({"Wings": [{"WingName": "W", "Scenes": []}, {"WingName": "W", "Scenes": []}]})",
         "Wings[1].WingName: expected a name no other wing has", 1, 0},
        {R"({"Wings": [{"WingName": "W", "Scenes": {}}]})", "Wings[0].Scenes: expected a list", 0, 0},
        {R"({"Wings": [3]})", "Wings[0]: expected an object, got 3", 0, 0},
        {R"({"Wing": []})", "test.json: Wing: expected one of the fields Wings, got \"Wing\"; no wings loaded", 0, 0},
        {R"([])", "test.json: expected an object {\"Wings\": [...]}, got []; no wings loaded", 0, 0},
        {R"({"Wings": [)", "test.json: malformed JSON", 0, 0},
        // A number beyond a double's range is refused like a syntax error, not thrown.
        {R"({"Wings": [{"WingName": "W", "Scenes": [{"SceneName": "s", "PlayCount": 1e999}]}]})",
         "test.json: malformed JSON at line 1, column 77: number overflow parsing '1e999'; no wings loaded", 0, 0},
    };
    for (const Case& c : cases) {
        // The capture collects across the loop, so without this the second case would already
        // count two errors.
        log.Clear();
        auto wings = ProgressContent::Parse(c.Json, "test.json");
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.Json;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.Fragment)) << log.Entries()[0].Text;
        // Must stop the test on a mismatch, since wings[0] is read next whenever the case expects
        // a wing.
        ASSERT_EQ(wings.size(), c.Wings) << c.Json;
        if (c.Wings > 0) {
            EXPECT_EQ(wings[0].Scenes.size(), c.Scenes) << c.Json;
        }
    }
}

TEST_F(ProgressContentTest, TheAuthoredListFollowsTheContentRoot) {
    // The root is shared by the whole process. The checks before it is restored are all EXPECT, so
    // a failing one cannot skip the restore.
    const std::filesystem::path saved = platform::ContentFolder::Root();
    platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    std::vector<ProgressWing> shipped = ProgressContent::Authored();
    EXPECT_FALSE(shipped.empty());
    platform::ContentFolder::SetRoot("/nonexistent-content-root");
    EXPECT_TRUE(ProgressContent::Authored().empty());
    // Counts both Authored calls: the shipped list must load without an error, and only the
    // missing folder adds one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "progress/Wings.json"));
    platform::ContentFolder::SetRoot(saved);
}
