// Every replay shipped in content/replays, played the way a tester plays it (the executable, a fresh data folder,
// the replay's own scene line, its saved state): each passes. And the replay language stays taught by example:
// every expectation kind the game registers is documented in content/README.md and used by a shipped replay, as
// are "not", "since" and "saves".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/achievements/AchievementReplayExpectations.h"
#include "game/camera/CameraReplayExpectations.h"
#include "game/menus/MenuReplayExpectations.h"
#include "game/scenarios/ScenarioReplayExpectations.h"
#include "game/projectiles/ProjectileReplayExpectations.h"
#include "game/input/InputReplayExpectations.h"
#include "game/level/LevelReplayExpectations.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> ShippedReplays() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(TESMORA_CONTENT_DIR) / "replays"))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kinds main() registers, listed with them in place and removed again (other suites list the kinds).
std::vector<std::string> GameKinds() {
    GameEngine::RegisterInputReplayExpectations();
    GameEngine::RegisterLevelReplayExpectations();
    GameEngine::RegisterCameraReplayExpectations();
    GameEngine::RegisterAchievementReplayExpectations();
    GameEngine::RegisterProjectileReplayExpectations();
    GameEngine::RegisterMenuReplayExpectations();
    GameEngine::RegisterScenarioReplayExpectations();
    std::vector<std::string> kinds = platform::ReplayExpectations::Kinds();
    GameEngine::UnregisterScenarioReplayExpectations();
    GameEngine::UnregisterMenuReplayExpectations();
    GameEngine::UnregisterProjectileReplayExpectations();
    GameEngine::UnregisterAchievementReplayExpectations();
    GameEngine::UnregisterCameraReplayExpectations();
    GameEngine::UnregisterLevelReplayExpectations();
    platform::ReplayExpectations::Unregister("movement");
    platform::ReplayExpectations::Unregister("button");
    return kinds;
}

TEST(ShippedReplays, EachPassesWhenTheExecutablePlaysIt) {
    const std::vector<fs::path> files = ShippedReplays();
    ASSERT_GE(files.size(), 10u) << "the replays folder lost its files";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        tesmora::test::TempFolder data;   // fresh: several replays check the progress files the run writes
        const tesmora::test::RunResult run = tesmora::test::RunTesmora(
            "--headless --replay \"" + file.string() + "\" --data-dir \"" + data.Path().string() + "\"");
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
    }
}

TEST(ShippedReplays, EveryKindIsDocumentedAndUsedByOne) {
    std::set<std::string> used;
    bool negated = false, since = false, saves = false;
    for (const fs::path& file : ShippedReplays()) {
        const auto replay = platform::Replay::Load(file);
        ASSERT_TRUE(replay) << file;
        saves = saves || !replay->SavedState.empty();
        for (const auto& x : replay->Expectations) {
            used.insert(x.Kind);
            negated = negated || x.Negated;
            since = since || std::find(x.Args.begin(), x.Args.end(), "since") != x.Args.end();
        }
    }
    const std::string readme = ReadFile(fs::path(TESMORA_CONTENT_DIR) / "README.md");
    const std::vector<std::string> kinds = GameKinds();
    ASSERT_GE(kinds.size(), 20u);
    for (const std::string& kind : kinds) {
        EXPECT_TRUE(used.count(kind)) << "no shipped replay uses the kind \"" << kind << "\"";
        const bool documented = readme.find("`" + kind + " ") != std::string::npos ||
                                readme.find("`" + kind + "`") != std::string::npos;
        EXPECT_TRUE(documented) << "content/README.md does not document the kind \"" << kind << "\"";
    }
    EXPECT_TRUE(negated) << "no shipped replay says \"not\"";
    EXPECT_TRUE(since) << "no shipped replay counts \"since\" a frame";
    EXPECT_TRUE(saves) << "no shipped replay starts from a saved state";
    for (const char* word : {"`not`", "`since F`", "`saves FOLDER`"})
        EXPECT_NE(readme.find(word), std::string::npos) << word << " is not documented";
}

}  // namespace
