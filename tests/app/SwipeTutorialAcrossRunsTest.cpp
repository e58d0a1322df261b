// The swipe tutorial is shown once per installation: two runs of the executable on one data folder, touch
// screen on. The first run shows it in the corridor; the second, on the same folder, does not, and starts the
// hint strip instead.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(SwipeTutorialAcrossRuns, TheFirstRunShowsItAndTheSecondOnTheSameFolderDoesNot) {
    tesmora::test::TempFolder data;
    tesmora::test::TempFolder replays;
    const std::string dataDir = " --data-dir \"" + data.Path().string() + "\"";

    const fs::path first = replays / "First.replay";
    tesmora::test::WriteFile(first, R"(scene _StartCorridor
touchscreen on
frames 480
expect frame 100 object "Swipe Tutorial Background" inactive
expect end object "Swipe Tutorial Background" active
expect end log info "SwipeTutorialView: the swipe tutorial shows"
expect end notice InputDisabled 1
)");
    const tesmora::test::RunResult shown =
        tesmora::test::RunTesmora("--headless --replay \"" + first.string() + "\"" + dataDir);
    ASSERT_EQ(shown.ExitCode, 0) << shown.Output;

    const fs::path second = replays / "Second.replay";
    tesmora::test::WriteFile(second, R"(scene _StartCorridor
touchscreen on
frames 480
expect end object "Swipe Tutorial Background" inactive
expect end nolog info "SwipeTutorialView: the swipe tutorial shows"
expect end notice InputDisabled 0
)");
    const tesmora::test::RunResult again =
        tesmora::test::RunTesmora("--headless --replay \"" + second.string() + "\"" + dataDir);
    EXPECT_EQ(again.ExitCode, 0) << again.Output;

    // The second run's expectations fail on a fresh folder: the first run's stored flag is what kept it away.
    tesmora::test::TempFolder fresh;
    const tesmora::test::RunResult none = tesmora::test::RunTesmora(
        "--headless --replay \"" + second.string() + "\" --data-dir \"" + fresh.Path().string() + "\"");
    EXPECT_NE(none.ExitCode, 0) << none.Output;
}

}  // namespace
