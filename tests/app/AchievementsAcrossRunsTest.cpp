// Unlocks survive the game: two runs of the executable on one data folder. What the first earns, the second has
// unlocked from its first frame, and does not announce or pop up again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(AchievementsAcrossRuns, WhatOneRunUnlocksTheNextHasWithoutAnnouncingItAgain) {
    tesmora::test::TempFolder data;
    tesmora::test::TempFolder replays;
    const std::string dataDir = " --data-dir \"" + data.Path().string() + "\"";
    const fs::path first = fs::path(TESMORA_CONTENT_DIR) / "replays" / "Achievements.replay";
    const tesmora::test::RunResult earned =
        tesmora::test::RunTesmora("--headless --replay \"" + first.string() + "\"" + dataDir);
    ASSERT_EQ(earned.ExitCode, 0) << earned.Output;

    // The second run starts in the level select and does nothing that earns an achievement.
    const fs::path second = replays / "Again.replay";
    tesmora::test::WriteFile(second, R"(scene _LevelSelect
touchscreen off
frames 240
expect frame 1 achievement WelcomeToTesmora! unlocked
expect frame 1 achievement LetMeSee... unlocked
expect frame 1 achievement ThatWasClose! unlocked
expect frame 1 achievement GettingUsedToIt locked
expect end achievement WelcomeToTesmora! announced 0
expect end popup Achievement Pop-ups shown 0
)");
    const tesmora::test::RunResult again =
        tesmora::test::RunTesmora("--headless --replay \"" + second.string() + "\"" + dataDir);
    EXPECT_EQ(again.ExitCode, 0) << again.Output;

    // The same second run on a fresh folder has none of them: the first run's file is what carried them.
    tesmora::test::TempFolder fresh;
    const tesmora::test::RunResult none = tesmora::test::RunTesmora(
        "--headless --replay \"" + second.string() + "\" --data-dir \"" + fresh.Path().string() + "\"");
    EXPECT_NE(none.ExitCode, 0);
    EXPECT_NE(none.Output.find("WelcomeToTesmora! is locked"), std::string::npos) << none.Output;
}

}  // namespace
