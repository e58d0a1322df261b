/*
 * Checks how the saved-state folder a replay names is copied into a data folder, and which folders
 * are refused. The fixture builds a temporary tree; Copy makes a small replay and runs
 * CopyReplaySavedState on it, and DataFiles then shows what arrived. A result of nullopt means
 * success, while a refusal gives the problem as text, and the refusal tests also check that the
 * data folder stayed empty.
 */
#include "platform/input/ReplaySavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::CopyReplaySavedState;
using platform::Replay;
using tesmora::test::TempFolder;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    tesmora::test::WriteFile(file, text);
}

// A content folder with a replay in replays/ and a saved state in saves/Start, a folder outside the content
// folder holding a file a replay must never reach, and an empty data folder.
class ReplaySavedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(content / "replays");
        fs::create_directories(data);
        Write(content / "saves/Start/Data/Progress/SaveSlot.binary", "slot");
        Write(content / "saves/Start/Data/Progress/0_Progress.binary", "progress");
        Write(outside / "Data/secret.binary", "secret");
    }
    // An empty replayFile stands for content/replays/start.replay. That path matters because the
    // folder is taken relative to the replay file: "../saves/Start" becomes content/saves/Start.
    // No replay file is written there, as the copy succeeds with the path alone.
    std::optional<std::string> Copy(const std::string& folder, const fs::path& replayFile = {}) {
        Replay replay;
        replay.Source = "start.replay";
        replay.SavedState = folder;
        return CopyReplaySavedState(replay, replayFile.empty() ? content / "replays/start.replay" : replayFile,
                                    content, data);
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // Empty folders do not show up, and generic_string gives forward slashes on every platform.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(data))
            if (e.is_regular_file()) files.push_back(e.path().lexically_relative(data).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // root must stay the first member: members are initialised in the order they are declared, and
    // the three paths below are built from it.
    TempFolder root;
    fs::path content = root / "content";
    fs::path outside = root / "elsewhere";
    fs::path data = root / "data";
};

TEST_F(ReplaySavedStateTest, CopiesTheFolderIntoTheDataFolderReplacingWhatIsThere) {
    // SaveSlot.binary exists on both sides, so the copy must overwrite it. Preferences.json has no
    // counterpart in the saved state and must still be there afterwards.
    Write(data / "Data/Progress/SaveSlot.binary", "older");
    Write(data / "Preferences.json", "{}");
    EXPECT_EQ(Copy("../saves/Start"), std::nullopt);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Data/Progress/0_Progress.binary", "Data/Progress/SaveSlot.binary",
                                                     "Preferences.json"}));
    EXPECT_EQ(tesmora::test::ReadFile(data / "Data/Progress/SaveSlot.binary"), "slot");
}

TEST_F(ReplaySavedStateTest, NamingNoneCopiesNothing) {
    EXPECT_EQ(Copy(""), std::nullopt);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ReplaySavedStateTest, RefusesEveryWayOutOfTheContentFolderAndCopiesNothing) {
    // The link's own path lies inside the content folder and only its target is outside, so
    // comparing the path text alone would let it through.
    fs::create_directory_symlink(outside, content / "saves/Link");
    struct Case {
        const char* Folder;
        const char* Problem;
    };
    const Case cases[] = {
        {"../../elsewhere", "start.replay: saves \"../../elsewhere\": leaves the content folder "},
        {"../saves/../../elsewhere", "leaves the content folder"},
        {"../saves/Link", "leaves the content folder"},                    // a link is followed before the test
        {"../saves/Missing", "start.replay: saves \"../saves/Missing\": no such folder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        const auto problem = Copy(c.Folder);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.Problem), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
    }
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ReplaySavedStateTest, AReplayOutsideTheContentFolderCannotNameAFolderBesideIt) {
    Write(outside / "mine.replay", "");
    // "." is the replay's own folder, here elsewhere/. It exists, so the refusal comes from its
    // place and not from a missing folder.
    const auto problem = Copy(".", outside / "mine.replay");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("leaves the content folder"), std::string::npos) << *problem;
    EXPECT_TRUE(DataFiles().empty());
}

}  // namespace
