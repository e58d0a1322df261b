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

// Writes the replay and plays it headless on the data folder.
tesmora::test::RunResult Play(const fs::path& replay, const std::string& text, const fs::path& data) {
    tesmora::test::WriteFile(replay, text);
    return tesmora::test::RunTesmora("--headless --replay \"" + replay.string() + "\" --data-dir \"" + data.string() + "\"");
}

// The touch screen is on in both; the corridor starts its level at about frame 150 and shows the tutorial 3 s on.
constexpr const char* FirstRun = R"(scene _StartCorridor
touchscreen on
frames 480
expect frame 100 object "Swipe Tutorial Background" inactive
expect end object "Swipe Tutorial Background" active
expect end log info "SwipeTutorialView: the swipe tutorial shows"
expect end notice InputDisabled 1
)";
constexpr const char* SecondRun = R"(scene _StartCorridor
touchscreen on
frames 480
expect end object "Swipe Tutorial Background" inactive
expect end nolog info "SwipeTutorialView: the swipe tutorial shows"
expect end notice InputDisabled 0
)";

TEST(SwipeTutorialAcrossRuns, TheFirstRunShowsItAndTheSecondOnTheSameFolderDoesNot) {
    tesmora::test::TempFolder data;
    tesmora::test::TempFolder replays;
    const tesmora::test::RunResult shown = Play(replays / "First.replay", FirstRun, data.Path());
    ASSERT_EQ(shown.ExitCode, 0) << shown.Output;
    const tesmora::test::RunResult again = Play(replays / "Second.replay", SecondRun, data.Path());
    EXPECT_EQ(again.ExitCode, 0) << again.Output;

    // The second run's expectations fail on a fresh folder: the first run's stored flag is what kept it away.
    tesmora::test::TempFolder fresh;
    const tesmora::test::RunResult none = Play(replays / "Second.replay", SecondRun, fresh.Path());
    EXPECT_NE(none.ExitCode, 0) << none.Output;
}

}  // namespace
