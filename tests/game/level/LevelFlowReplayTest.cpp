// The shipped level replays (content/replays: ExitToNextLevel, DeathRespawn, DeathReload, ExitToEntryPoint,
// PlayLevel_f_003) played the way the headless --replay option plays them: each passes on the shipped scenes, each
// fails when one of its expectations is changed (so the expectations do look at the run), the lava pool really
// touches the player with both of its volumes in the frame of the one death, and the executable exits non-zero
// for a tampered replay.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/achievements/AchievementReplayExpectations.h"
#include "game/character/abilities/Character.h"
#include "game/core/FileManager.h"
#include "game/input/InputReplayExpectations.h"
#include "game/level/GameManager.h"
#include "game/level/LevelReplayExpectations.h"
#include "game/level/progress/ProgressManager.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using platform::Replay;

struct ShippedReplay {
    const char* File;    // in content/replays
    const char* Scene;   // the scene the replay starts in (its "scene" line)
};

constexpr std::array<ShippedReplay, 5> Replays = {{
    {"ExitToNextLevel.replay", "Level_f_001"},
    {"DeathRespawn.replay", "Level_f_001"},
    {"DeathReload.replay", "Level_f_002"},
    {"ExitToEntryPoint.replay", "Level_f_002"},
    {"PlayLevel_f_003.replay", "Level_f_003"},
}};

fs::path ReplayPath(const char* file) { return fs::path(TESMORA_CONTENT_DIR) / "replays" / file; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path MakeTempFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

class LevelFlowReplay : public ::testing::Test {
protected:
    void SetUp() override {
        Restart();
        GameEngine::RegisterInputReplayExpectations();
        GameEngine::RegisterLevelReplayExpectations();
        GameEngine::RegisterAchievementReplayExpectations();   // Level_f_003's exit earns one
        // Every run starts with no saved progress, as a fresh --data-dir does: the replays check the file it writes.
        _data = MakeTempFolder("tesmora-level-replay");
        ASSERT_FALSE(_data.empty());
        platform::AppData::SetOverride(_data);
    }
    void TearDown() override {
        world.reset();
        GameEngine::FileManager::Flush();
        platform::AppData::SetOverride({});
        platform::AppData::Reset();
        std::error_code ec;
        fs::remove_all(_data, ec);
        // The kinds are process-wide: other suites list the registered kinds and must not meet these.
        GameEngine::UnregisterLevelReplayExpectations();
        GameEngine::UnregisterAchievementReplayExpectations();
        platform::ReplayExpectations::Unregister("movement");
        platform::ReplayExpectations::Unregister("button");
    }

    static Replay Parse(const std::string& text, const char* source) {
        platform::ReplayParseResult parsed = Replay::Parse(text, source);
        EXPECT_TRUE(parsed.Errors.empty()) << parsed.Errors.front();
        return parsed.Result.value_or(Replay{});
    }

    // A fresh engine with no saved progress, as each command line starts; the old engine goes first, so only
    // one is ever current.
    void Restart() {
        GameEngine::FileManager::Flush();
        if (!_data.empty()) {
            std::error_code ec;
            fs::remove_all(GameEngine::FileManager::DataFolder(), ec);
        }
        world.reset();
        world = std::make_unique<tesmora::test::TestWorld>();
    }

    // As `tesmora --headless --scene SCENE --replay FILE` runs it: the load is applied at the end of frame 1.
    std::vector<std::string> Run(const Replay& replay, const char* scene) {
        Restart();
        EXPECT_TRUE(platform::SceneManager::LoadScene(scene));
        return platform::RunReplay(world->Engine(), replay);
    }

    tesmora::test::ShippedContent content;
    std::unique_ptr<tesmora::test::TestWorld> world;

private:
    fs::path _data;
};

TEST_F(LevelFlowReplay, EveryShippedLevelReplayPasses) {
    for (const ShippedReplay& shipped : Replays) {
        SCOPED_TRACE(shipped.File);
        std::optional<Replay> replay = Replay::Load(ReplayPath(shipped.File));
        ASSERT_TRUE(replay.has_value());
        EXPECT_GT(replay->Expectations.size(), 10u) << "a replay that checks little shows little";
        for (const std::string& failure : Run(*replay, shipped.Scene)) ADD_FAILURE() << failure;
        // Every level scene carries the run-long managers so that it plays alone; after scene changes the copies
        // the later scenes brought have destroyed themselves and the first ones live on.
        EXPECT_EQ(world->Engine().FindObjectsOfType<GameEngine::GameManager>(true).size(), 1u);
        EXPECT_EQ(world->Engine().FindObjectsOfType<GameEngine::ProgressManager>(true).size(), 1u);
    }
}

// One statement of a shipped replay changed to something the run does not do; the run must report exactly it.
struct Tamper {
    const char* File;
    const char* Statement;   // as written in the replay
    const char* Changed;     // what replaces it
    const char* Reported;    // in the one failure line
};

TEST_F(LevelFlowReplay, ATamperedExpectationFailsAndSaysWhatWasFound) {
    const Tamper cases[] = {
        // One death, not two, although two deadly volumes touch the player.
        {"DeathRespawn.replay", "expect end notice PlayerDeath 1", "expect end notice PlayerDeath 2",
         "PlayerDeath was raised 1 time"},
        // The respawn waits RespawnDelay: one frame earlier it has not happened.
        {"DeathRespawn.replay", "expect frame 451 notice Respawn 0", "expect frame 451 notice Respawn 1",
         "Respawn was raised 0 times"},
        // The respawn point is the checkpoint passed last, not the first one at z 0.
        {"DeathRespawn.replay", "expect end player near 0 0.05 6 0.01", "expect end player near 0 0.05 0 0.01",
         "the player is at (0, 0.05, 6)"},
        // The exit saves the level as completed.
        {"ExitToNextLevel.replay", "expect end progress 0 Level_f_001 completed",
         "expect end progress 0 Level_f_001 notcompleted", "has Level_f_001 completed and unlocked"},
        // The level after the next one stays locked.
        {"ExitToNextLevel.replay", "expect frame 383 progress 0 Level_f_003 locked",
         "expect frame 383 progress 0 Level_f_003 unlocked", "has Level_f_003 not completed and locked"},
        // The notices of the exit come in the order of the road; another order is refused.
        {"ExitToNextLevel.replay", "expect frame 382 order LevelComplete Game:Save LevelEnd Game:Save FadeIn",
         "expect frame 382 order LevelEnd LevelComplete", "LevelComplete missing in that order"},
        // The loading screen stays its minimum time, no less.
        {"ExitToNextLevel.replay", "expect end sceneframes _Loading 102 110", "expect end sceneframes _Loading 60 101",
         "_Loading was active for "},
        {"ExitToNextLevel.replay", "expect frame 441 screen dark", "expect frame 441 screen clear",
         "the screen fader's opacity is"},
        {"ExitToNextLevel.replay", "expect frame 383 player disabled", "expect frame 383 player enabled",
         "the player's controller is off and its collider off"},
        // A reload goes through the loading screen back into the same level.
        {"DeathReload.replay", "expect end loads Level_f_002 _Loading Level_f_002", "expect end loads Level_f_002",
         "the scenes loaded were: Level_f_002 _Loading Level_f_002"},
        {"DeathReload.replay", "expect frame 212 player condition Dead", "expect frame 212 player condition Normal",
         "the player's condition is Dead"},
        // The stored point of entry wins over the first checkpoint at the origin.
        {"ExitToEntryPoint.replay", "expect end player near -3 0.05 2 0.01", "expect end player near 0 0.05 0 0.5",
         "the player is at (-3, 0.05, 2)"},
        // The door stays shut until the key block reaches the plate.
        {"PlayLevel_f_003.replay", "expect frame 404 object Door active", "expect frame 404 object Door inactive",
         "Door is active"},
    };
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.Changed);
        std::string text = ReadFile(ReplayPath(c.File));
        const std::size_t at = text.find(c.Statement);
        ASSERT_NE(at, std::string::npos) << c.Statement << " is no longer in " << c.File;
        text.replace(at, std::string(c.Statement).size(), c.Changed);
        const Replay replay = Parse(text, c.File);
        const char* scene = "";
        for (const ShippedReplay& shipped : Replays)
            if (std::string(shipped.File) == c.File) scene = shipped.Scene;
        const std::vector<std::string> failures = Run(replay, scene);
        ASSERT_EQ(failures.size(), 1u) << (failures.empty() ? std::string("no failure") : failures.front());
        EXPECT_NE(failures[0].find(c.Changed), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.Reported), std::string::npos) << failures[0];
    }
}

// Bad input in a replay is a failure that says what was expected, never a pass or a crash.
TEST_F(LevelFlowReplay, AMalformedExpectationFailsSayingWhatItExpects) {
    struct Case {
        const char* Statement;
        const char* Reported;
    };
    const Case cases[] = {
        {"expect end notice Jump 1", "unknown notice \"Jump\""},
        {"expect end notice LevelStart many", "expected: notice NAME N"},
        {"expect end order", "expected: order NAME NAME"},
        {"expect end order LevelStart Bogus", "unknown notice \"Bogus\""},
        {"expect end loads", "expected: loads SCENE"},
        {"expect end sceneframes Level_f_001 9 3", "expected: sceneframes SCENE MIN MAX"},
        {"expect end progress 0 Level_f_001 finished", "completed|notcompleted|unlocked|locked"},
        {"expect end progress zero Level_f_001 completed", "expected: progress SLOT SCENE"},
        {"expect end player near 1 2", "expected: player near X Y Z [D | DX DY DZ]"},
        {"expect end player condition Sleepy", "unknown condition \"Sleepy\""},
        {"expect end object Nobody active", "there is no object named \"Nobody\""},
        {"expect end screen grey", "expected: screen dark|clear"},
    };
    std::string text = "frames 3\n";
    for (const Case& c : cases) text += std::string(c.Statement) + "\n";
    const std::vector<std::string> failures = Run(Parse(text, "bad.replay"), "Level_f_001");
    ASSERT_EQ(failures.size(), std::size(cases));
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_NE(failures[i].find(cases[i].Statement), std::string::npos) << failures[i];
        EXPECT_NE(failures[i].find(cases[i].Reported), std::string::npos) << failures[i];
    }
}

// The geometry behind "one death although two deadly volumes touch": in the frame the player dies, its box
// overlaps both volumes of the pool, so both report the contact in that frame.
TEST_F(LevelFlowReplay, BothLavaVolumesTouchThePlayerInTheFrameItDies) {
    std::optional<Replay> replay = Replay::Load(ReplayPath("DeathRespawn.replay"));
    ASSERT_TRUE(replay.has_value());
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level_f_001"));
    platform::ReplayPlayer player(*replay);
    player.Begin(world->Engine());
    GameEngine::Character* hero = nullptr;
    int deathFrame = 0;
    int touchingAtDeath = 0;
    for (int frame = 1; frame <= replay->Length() && deathFrame == 0; ++frame) {
        player.FeedNextFrame(world->Engine());
        world->Step();
        for (GameEngine::Character* c : world->Engine().FindObjectsOfType<GameEngine::Character>(true))
            if (c->CharacterType == GameEngine::Character::CharacterTypes::Player) hero = c;
        if (!hero || hero->ConditionState == nullptr ||
            hero->ConditionState->CurrentState() != GameEngine::Character::CharacterConditions::Dead)
            continue;
        deathFrame = frame;
        const platform::Bounds body = hero->GetComponent<platform::BoxCollider>()->WorldBounds();
        for (const char* volume : {"Pool", "Pool Rim"}) {
            platform::GameObject* lava = platform::GameObject::Find(volume);
            ASSERT_NE(lava, nullptr) << volume;
            if (lava->GetComponent<platform::BoxCollider>()->WorldBounds().Intersects(body)) ++touchingAtDeath;
        }
    }
    EXPECT_EQ(deathFrame, 332) << "the frame DeathRespawn.replay names";
    EXPECT_EQ(touchingAtDeath, 2);
}

TEST(LevelFlowReplayFiles, EachNamesTheSceneItStartsIn) {
    // `tesmora --headless --replay FILE` starts where the replay says; a wrong or missing line would start it in the
    // headless default scene, where every expectation fails.
    for (const ShippedReplay& r : Replays) {
        const auto replay = Replay::Load(ReplayPath(r.File));
        ASSERT_TRUE(replay) << r.File;
        EXPECT_EQ(replay->Scene, r.Scene) << r.File;
    }
}

// Run without --scene: the replay's own scene line must bring the run to Level_f_002.
TEST_F(LevelFlowReplay, TheExecutableExitsNonZeroWhenAnExpectationFails) {
    const fs::path folder = MakeTempFolder("tesmora-level-replay-cli");
    ASSERT_FALSE(folder.empty());
    auto run = [&](const fs::path& replayFile, const fs::path& data) {
        const std::string command = std::string("\"") + TESMORA_BINARY + "\" --headless --replay \"" +
                                    replayFile.string() + "\" --data-dir \"" + data.string() + "\" > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(ReplayPath("DeathReload.replay"), folder / "pass"), 0);

    std::string text = ReadFile(ReplayPath("DeathReload.replay"));
    const std::string statement = "expect end notice PlayerDeath 1";
    const std::size_t at = text.find(statement);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, statement.size(), "expect end notice PlayerDeath 0");
    const fs::path tampered = folder / "Tampered.replay";
    std::ofstream(tampered) << text;
    EXPECT_NE(run(tampered, folder / "fail"), 0);

    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
