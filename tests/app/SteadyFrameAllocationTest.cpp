// Every scene of the content folder, run headless by the game's own executable: once the level's start is over
// (the warm-up of `--stats`), a frame allocates nothing. The count comes from the real process, so whatever the
// level runs (abilities, sequences, the draw step, the UI) is counted as a player's run would be. Ten thousand
// steady frames, nearly three minutes of play, so that what allocates only now and then (a timer's wrap, a pool
// refilled, a hazard's second lap) shows too. The counted run is a returning player's: a first run in the same data
// folder has already earned what a scene gives once per player (an achievement for lingering in a room, its pop-up
// and its file), which is an event, not a steady frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "tests/support/RunTesmora.h"
#include "tests/support/SessionScenes.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> ContentScenes() { return tesmora::test::ContentScenes(TESMORA_CONTENT_DIR); }

// The warm-up frames of `--stats` (the level's start, its name and first hints shown and gone), then the steady
// ones. The sanitizer build counts nothing (the sanitizer owns operator new), so it runs the short form only to see
// the scene run.
constexpr int WarmUp = 1200;
constexpr int Steady = AllocationCountingActive() ? 10000 : 600;

class SteadyFrames : public ::testing::TestWithParam<std::string> {};

TEST_P(SteadyFrames, AllocateNothingAfterTheWarmUp) {
    tesmora::test::TempFolder data;
    const int frames = WarmUp + Steady;
    const std::string firstVisit = "--headless --frames " + std::to_string(frames) + " --scene " + GetParam() +
                                   " --data-dir \"" + data.Path().string() + "\"";
    ASSERT_EQ(tesmora::test::RunTesmora(firstVisit).ExitCode, 0);
    const auto r = tesmora::test::RunTesmora("--headless --stats --frames " + std::to_string(frames) + " --scene " + GetParam() +
                                             " --data-dir \"" + data.Path().string() + "\"");
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    if (r.Output.find("allocations not counted in this build") != std::string::npos)
        GTEST_SKIP() << "the sanitizer owns operator new in this build";
    std::smatch m;
    const std::string counted = "in frames " + std::to_string(WarmUp + 1) + "-" + std::to_string(frames);
    ASSERT_TRUE(std::regex_search(r.Output, m, std::regex(R"(allocations per steady frame [0-9.]+ \((\d+) )" + counted)))
        << r.Output;
    EXPECT_EQ(m[1].str(), "0") << r.Output;
}

INSTANTIATE_TEST_SUITE_P(ContentFolder, SteadyFrames, ::testing::ValuesIn(ContentScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SteadyFrames, TheContentFolderHoldsTheShippedLevels) {
    // The table above is only as good as the folder it reads: the corridor, the hub and the first wing must be in it.
    const auto scenes = ContentScenes();
    for (const char* name :
         {"_StartCorridor", "_LevelSelect", "_Loading", "Level_f_001", "Level_f_002", "Level_f_003", "Level_f_004"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
}

}  // namespace
