#pragma once
// A shipped level played in-process the way `tesmora --headless --replay` plays it, with the game's expectation
// kinds registered and a fresh data folder, for tests of expectation kinds that need a real level around them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/FileManager.h"
#include "game/input/InputReplayExpectations.h"
#include "game/level/LevelReplayExpectations.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/input/ReplayPlayer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppData.h"
#include "tests/support/ReplayVerdict.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

class ShippedLevel : public ::testing::Test {
protected:
    void SetUp() override {
        GameEngine::RegisterInputReplayExpectations();
        GameEngine::RegisterLevelReplayExpectations();
        platform::AppData::SetOverride(data.Path());
    }
    void TearDown() override {
        world.reset();
        GameEngine::FileManager::Flush();
        platform::AppData::SetOverride({});
        platform::AppData::Reset();
        // The kinds are process-wide: other suites list the registered kinds and must not meet these.
        GameEngine::UnregisterLevelReplayExpectations();
        platform::ReplayExpectations::Unregister("movement");
        platform::ReplayExpectations::Unregister("button");
    }

    // Loads `scene` (applied at the end of frame 1) and plays the replay text; the failures of its expectations.
    std::vector<std::string> Play(const char* scene, const std::string& replayText) {
        const platform::ReplayParseResult parsed = platform::Replay::Parse(replayText, "case.replay");
        EXPECT_TRUE(parsed.Errors.empty()) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
        EXPECT_TRUE(platform::SceneManager::LoadScene(scene));
        if (!parsed.Result) return {"unparsed"};
        return platform::RunReplay(world->Engine(), *parsed.Result);
    }
    std::string Verdict(const std::string& statement) { return ReplayVerdict(world->Engine(), statement); }
    // Each case's verdict must start with the one it names.
    template <std::size_t N>
    void ExpectVerdicts(const VerdictCase (&cases)[N]) {
        for (const VerdictCase& c : cases) {
            const std::string verdict = Verdict(c.Statement);
            EXPECT_EQ(verdict.rfind(c.Verdict, 0), 0u) << c.Statement << "\n  gave: " << verdict;
        }
    }

    tesmora::test::TempFolder data;
    ShippedContent content;
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
};

}  // namespace tesmora::test
