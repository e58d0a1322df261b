// The headless run's saved-state start end to end: a replay's "saves" folder reaches the data folder before the
// first scene reads it, and one that leaves the content folder stops the run with one line, before anything runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using tesmora::test::RunTesmora;
using tesmora::test::TempFolder;

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(HeadlessReplay, ASavedStateThatLeavesTheContentFolderStopsTheRunWithOneLine) {
    TempFolder folder;
    fs::create_directories(folder / "content/replays");
    fs::create_directories(folder / "stolen/Data");
    std::ofstream(folder / "content/replays/Out.replay") << "saves ../../stolen\nscene TestScene\nframes 2\nexpect end scene TestScene\n";
    const auto run = RunTesmora("--headless --content-dir \"" + (folder / "content").string() + "\" --replay \"" +
                                (folder / "content/replays/Out.replay").string() + "\" --data-dir \"" +
                                (folder / "data").string() + "\"");
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(Occurrences(run.Output, "Out.replay: saves \"../../stolen\": leaves the content folder"), 1) << run.Output;
    EXPECT_EQ(run.Output.find("tesmora: scene"), std::string::npos) << "nothing ran: " << run.Output;
    EXPECT_FALSE(fs::exists(folder / "data/Data")) << "nothing was copied";
}

TEST(HeadlessReplay, TheSavedStateIsInPlaceWhenTheFirstSceneReadsIt) {
    // The shipped state holds slot 0 with Level_f_002 as its last scene; a fresh data folder holds no slot file,
    // so the expectation passes only when the copy came first.
    TempFolder data;
    const fs::path replays = fs::path(TESMORA_CONTENT_DIR) / "replays";
    const fs::path replay = replays / "SavedProgress.replay";
    ASSERT_TRUE(fs::exists(replay));
    const auto run = RunTesmora("--headless --replay \"" + replay.string() + "\" --frames 2 --data-dir \"" +
                                data.Path().string() + "\"");
    // Cut to two frames the run reports only the expectations it never reached; the frame-1 ones held.
    EXPECT_EQ(run.Output.find("expect frame 1 "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("never checked"), std::string::npos) << run.Output;
    EXPECT_TRUE(fs::exists(data / "Data/Progress/SaveSlot.binary"));
}

}  // namespace
