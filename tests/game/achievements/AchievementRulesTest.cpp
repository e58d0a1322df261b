// The rules that unlock the achievements: level completions against the time since the level loaded, the two
// rules with a first part, deaths by character kind, four quarter turns in the level select, the timer of
// Level_f_023 with its per-scene reset, the switch that turns the event rules on, and "Save" writing the file.

#include "game/achievements/AchievementRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementSeam.h"
#include "game/character/abilities/Character.h"
#include "game/core/EventManager.h"
#include "game/core/FileManager.h"
#include "game/core/StateMachine.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using tesmora::test::TempFolder;
using tesmora::test::WriteFile;
namespace fs = std::filesystem;

namespace {

constexpr float Step = 0.25f;  // coarse frames: the rules read whole seconds

class AchievementRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(data.Path().empty());
        platform::AppData::SetOverride(data.Path());
        _contentRoot = platform::ContentFolder::Root();
        // The shipped list (the rules' identifiers are its own) with two bare scenes of our own.
        fs::create_directories(content / "resources" / "Achievements");
        fs::copy_file(fs::path(TESMORA_CONTENT_DIR) / "resources" / "Achievements" / "AchievementList.json",
                      content / "resources" / "Achievements" / "AchievementList.json");
        fs::create_directories(content / "scenes");
        for (const char* scene : {"Level_f_023", "Level_f_001"})
            WriteFile(content / "scenes" / (std::string(scene) + platform::ContentFolder::SceneSuffix),
                      R"({"objects": []})");
        platform::ContentFolder::SetRoot(content.Path());
        platform::SceneManager::SetContentRoot(content.Path());
        {
            platform::Engine::CreationBatch batch(world->Engine());
            rules = &world->Create("Rules").AddComponent<AchievementRules>();
        }
    }
    void TearDown() override {
        world.reset();
        FileManager::Flush();
        AchievementManager::Clear();
        platform::AppData::Reset();
        platform::ContentFolder::SetRoot(_contentRoot);
        platform::SceneManager::SetContentRoot(_contentRoot);
    }

    // The active scene becomes `name` and the rules hear that it loaded, as a scene load tells them.
    void Enter(const std::string& name) {
        world->Engine().SetActiveScene(world->Engine().CreateScene(name));
        rules->SceneLoaded(name);
    }
    void Wait(float seconds) { world->StepSeconds(seconds, Step); }
    void Complete() { EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelComplete)); }

    static std::vector<std::string> Unlocked() {
        std::vector<std::string> ids;
        for (const auto& a : AchievementManager::AchievementsList())
            if (a->UnlockedStatus) ids.push_back(a->AchievementID);
        return ids;
    }

    void Turn(platform::Vector3 cumulative) {
        EventManager::TriggerEvent(CameraControllerEvent(CameraControllerEventTypes::RotationEnd, {}, cumulative));
    }

    std::unique_ptr<tesmora::test::TestWorld> world = std::make_unique<tesmora::test::TestWorld>();
    TempFolder data;
    TempFolder content;
    AchievementRules* rules = nullptr;

private:
    fs::path _contentRoot;
};

TEST_F(AchievementRulesTest, TheRulesLoadTheListSwitchThemselvesOffAndHearNothingUntilSwitchedOn) {
    EXPECT_EQ(AchievementManager::AchievementsList().size(), 12u);
    EXPECT_FALSE(rules->IsEnabled());
    Enter("_StartCorridor");
    Complete();
    EXPECT_TRUE(Unlocked().empty()) << "off, the event rules do not act";
    // The activations are called directly and work while off.
    AchievementSeam::Activate("NotSoEasy");
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"NotSoEasy"});

    SwitchOnAchievementRules();
    ASSERT_TRUE(rules->IsEnabled());
    Complete();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"WelcomeToTesmora!", "NotSoEasy"}));
}

struct LevelCase {
    const char* Scene;
    float FirstPartAt;  // seconds after the load when the level's activation is made; negative for none
    float CompleteAt;   // seconds after the load
    const char* Unlocks;  // none for nothing
};

class LevelRules : public AchievementRulesTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRules, ACompletionUnlocksWhatItsSceneAndTimesSay) {
    const LevelCase& c = GetParam();
    SwitchOnAchievementRules();
    Wait(3.0f);  // game time already spent before the level: the rules count from the load
    Enter(c.Scene);
    float now = 0.0f;
    if (c.FirstPartAt >= 0.0f) {
        Wait(c.FirstPartAt);
        now = c.FirstPartAt;
        AchievementSeam::Activate(std::string_view(c.Scene) == "Level_f_007" ? "WowWowWow" : "EnvironmentalAwareness");
    }
    Wait(c.CompleteAt - now);
    Complete();
    const std::vector<std::string> expected = c.Unlocks ? std::vector<std::string>{c.Unlocks} : std::vector<std::string>{};
    EXPECT_EQ(Unlocked(), expected) << c.Scene << " completed at " << c.CompleteAt << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRules,
    ::testing::Values(LevelCase{"_StartCorridor", -1, 1, "WelcomeToTesmora!"},
                      LevelCase{"Level_f_002", -1, 19, "GettingUsedToIt"},
                      LevelCase{"Level_f_002", -1, 20.5f, nullptr},
                      LevelCase{"Level_f_012", -1, 90, "FloorIsLava"},
                      LevelCase{"Level_f_014", 14, 59, "EnvironmentalAwareness"},
                      LevelCase{"Level_f_014", 15.25f, 30, nullptr},
                      LevelCase{"Level_f_014", 10, 61, nullptr},
                      LevelCase{"Level_f_014", -1, 20, nullptr},
                      LevelCase{"Level_f_007", -1, 40, "WowWowWow?"},
                      LevelCase{"Level_f_007", 5, 40, nullptr},
                      LevelCase{"Level_f_025", -1, 300, "LetMeOut!"},
                      LevelCase{"Level_f_025", -1, 299, nullptr},
                      LevelCase{"Level_f_001", -1, 5, nullptr}),
    [](const auto& info) { return std::string(info.param.Scene) + "_" + std::to_string(info.index); });

TEST_F(AchievementRulesTest, AFirstPartIsForgottenWhenTheNextSceneLoads) {
    SwitchOnAchievementRules();
    Enter("Level_f_007");
    AchievementSeam::Activate("WowWowWow");
    EXPECT_TRUE(rules->WowWowWowFirstPart());
    Enter("Level_f_007");  // restarted: the disqualification does not carry over
    EXPECT_FALSE(rules->WowWowWowFirstPart());
    Complete();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"WowWowWow?"});
}

TEST_F(AchievementRulesTest, ADeathUnlocksByTheKindOfCharacterThatDied) {
    SwitchOnAchievementRules();
    struct Case {
        Character::CharacterTypes Kind;
        const char* Unlocks;
    };
    for (const Case c : {Case{Character::CharacterTypes::AI, "WhatHappened?"},
                         Case{Character::CharacterTypes::Player, "ThatWasClose!"}}) {
        platform::GameObject& body = world->Create("Body");
        body.AddComponent<Character>().CharacterType = c.Kind;
        StateMachine<CharacterStates::CharacterConditions> condition(body, true);
        condition.ChangeState(CharacterStates::CharacterConditions::Dead);
        EXPECT_NE(AchievementManager::AchievementManagerContains(c.Unlocks), nullptr);
        EXPECT_TRUE(AchievementManager::AchievementManagerContains(c.Unlocks)->UnlockedStatus) << c.Unlocks;
    }
    EXPECT_EQ(Unlocked().size(), 2u);
}

TEST_F(AchievementRulesTest, FourQuarterTurnsOneWayInTheLevelSelectUnlockLetMeSee) {
    SwitchOnAchievementRules();
    Enter("Level_f_001");
    Turn({0, 360, 0});
    EXPECT_TRUE(Unlocked().empty()) << "only the level select counts";
    Enter("_LevelSelect");
    for (float y : {90.0f, 180.0f, 90.0f, 0.0f}) Turn({0, y, 0});  // two left and two right come back to 0
    EXPECT_TRUE(Unlocked().empty());
    for (float y : {-90.0f, -180.0f, -270.0f}) Turn({0, y, 0});
    EXPECT_TRUE(Unlocked().empty());
    Turn({0, -360, 0});
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"LetMeSee..."});
}

TEST_F(AchievementRulesTest, TheTimerOfLevel_f_023RunsOnGameTimeAndStopsWhenTheSceneIsLeft) {
    SwitchOnAchievementRules();
    // Through real loads: the rules follow every scene load on their own.
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level_f_023"));
    world->Step();
    ASSERT_TRUE(rules->ThisLooksFamiliarRunning());
    Wait(30.0f);
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level_f_001"));
    world->Step();
    EXPECT_FALSE(rules->ThisLooksFamiliarRunning());
    Wait(60.0f);
    EXPECT_TRUE(Unlocked().empty());

    ASSERT_TRUE(platform::SceneManager::LoadScene("Level_f_023"));
    world->Step();
    platform::Time::SetTimeScale(0.0f);
    Wait(90.0f);
    EXPECT_TRUE(Unlocked().empty()) << "a frozen game does not count";
    platform::Time::SetTimeScale(1.0f);
    Wait(60.5f);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"ThisLooksFamiliar..."});
    EXPECT_FALSE(rules->ThisLooksFamiliarRunning());
}

TEST_F(AchievementRulesTest, SaveWritesTheFileThatTheNextRunReads) {
    SwitchOnAchievementRules();
    Enter("_StartCorridor");
    Complete();  // the unlock itself raises "Save"
    FileManager::Flush();
    std::optional<SerializedAchievementManager> saved =
        FileManager::Load<SerializedAchievementManager>("AchievementsList", AchievementManager::SaveFolderName);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Achievements.size(), 12u);
    EXPECT_EQ(saved->Achievements[0].AchievementID, "WelcomeToTesmora!");
    EXPECT_TRUE(saved->Achievements[0].UnlockedStatus);

    // A new run on the same data folder: unlocked at once, and not announced again.
    world.reset();
    AchievementManager::Clear();
    world = std::make_unique<tesmora::test::TestWorld>();
    {
        platform::Engine::CreationBatch batch(world->Engine());
        rules = &world->Create("Rules").AddComponent<AchievementRules>();
    }
    SwitchOnAchievementRules();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"WelcomeToTesmora!"});
}

}  // namespace
