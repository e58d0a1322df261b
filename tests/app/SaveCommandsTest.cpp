// `tesmora save dump` and `save list` on files the game itself wrote, and on a damaged one; `--replay` exit codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/FileManager.h"
#include "game/level/progress/Progress.h"
#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "tests/support/RunTesmora.h"

namespace fs = std::filesystem;

namespace {

using Output = tesmora::test::RunResult;

Output Tesmora(const std::string& args) { return tesmora::test::RunTesmora(args); }

// Two processes share one folder here: the test's own saves reach `_data` through the AppData
// override, and the binary that Tesmora() runs gets the same path through DataArg() or a full file
// path.
class SaveCommands : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        // mkdtemp writes the final name over the six X's in place, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tesmora-save-XXXXXX").string();
        _data = mkdtemp(pattern.data());
        platform::AppData::SetOverride(_data);
    }
    void TearDown() override {
        // Flush comes before Reset and remove_all: a save still queued has to land while the
        // override holds and the folder exists.
        GameEngine::FileManager::Flush();
        platform::AppData::Reset();
        // The error_code overload reports a failed removal through `ec` instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(_data, ec);
    }
    std::string DataArg() const { return "--data-dir \"" + _data.string() + "\""; }
    fs::path _data;
};

// Two wings of two scenes, with names built from the wing: Wing_First_Scene_1 is unlocked,
// Wing_First_Scene_2 locked, and the same in Wing_Second.
GameEngine::Progress TwoWings() {
    GameEngine::Progress p;
    for (const char* wing : {"Wing_First", "Wing_Second"}) {
        GameEngine::ProgressWing w;
        w.WingName = wing;
        w.WingUnlocked = true;
        for (int i = 1; i <= 2; ++i) {
            GameEngine::ProgressScene s;
            s.SceneName = std::string(wing) + "_Scene_" + std::to_string(i);
            s.LevelUnlocked = i == 1;
            w.Scenes.push_back(s);
        }
        p.Wings.push_back(w);
    }
    return p;
}

}  // namespace

TEST_F(SaveCommands, DumpShowsTheWingsAndScenesOfAProgressFile) {
    GameEngine::FileManager::Save(TwoWings(), "0_Progress", "Progress/");
    // The file is read from disk by another process, so the queued save must be written before the
    // existence check and the dump.
    GameEngine::FileManager::Flush();
    fs::path file = _data / "Data" / "Progress" / "0_Progress.binary";
    ASSERT_TRUE(fs::exists(file));

    Output dump = Tesmora("save dump \"" + file.string() + "\"");
    EXPECT_EQ(dump.ExitCode, 0) << dump.Output;
    // The type names show that the graph is described. Wing_Second and Wing_First_Scene_2 are
    // second entries of their lists, so a dump that stops at the first element fails.
    for (const char* text : {"GameEngine.Progress", "GameEngine.ProgressWing", "Wing_Second", "Wing_First_Scene_2",
                             "LevelUnlocked"})
        EXPECT_NE(dump.Output.find(text), std::string::npos) << text << "\n" << dump.Output;

    Output list = Tesmora("save list " + DataArg());
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_NE(list.Output.find("0_Progress.binary"), std::string::npos) << list.Output;
}

TEST_F(SaveCommands, DumpOfADamagedFileSaysWhereAndFails) {
    GameEngine::FileManager::Save(TwoWings(), "0_Progress", "Progress/");
    GameEngine::FileManager::Flush();
    fs::path file = _data / "Data" / "Progress" / "0_Progress.binary";
    // Cut the file in half: the reader must name the file and an offset, not crash or print a partial graph.
    fs::resize_file(file, fs::file_size(file) / 2);
    Output dump = Tesmora("save dump \"" + file.string() + "\"");
    EXPECT_NE(dump.ExitCode, 0);
    EXPECT_NE(dump.Output.find("0_Progress.binary: offset"), std::string::npos) << dump.Output;
}

TEST_F(SaveCommands, ReplayExitCodeFollowsItsExpectations) {
    fs::path good = _data / "good.replay", bad = _data / "bad.replay";
    // Neither replay has a scene line, so the scene comes from --scene. Each temporary stream
    // closes at the end of its statement, which puts the text on disk before the binary opens it.
    std::ofstream(good) << "frames 20\nframe 3 key down Space\nframe 4 key up Space\nexpect end scene TestScene\n";
    // Same scene and length as the good replay but no key events; the expectation names a scene
    // that is not the one started.
    std::ofstream(bad) << "frames 20\nexpect end scene NotThisOne\n";
    Output ok = Tesmora("--replay \"" + good.string() + "\" --scene TestScene " + DataArg());
    EXPECT_EQ(ok.ExitCode, 0) << ok.Output;
    Output failed = Tesmora("--replay \"" + bad.string() + "\" --scene TestScene " + DataArg());
    EXPECT_NE(failed.ExitCode, 0);
    EXPECT_NE(failed.Output.find("expect end scene NotThisOne"), std::string::npos) << failed.Output;
}

TEST_F(SaveCommands, ListDoesNotCreateTheFolderItWasAskedToList) {
    // Two missing levels, so that checking the upper one, `not`, catches the creation of either.
    const fs::path absent = _data / "not" / "here";
    Output list = Tesmora("save list --data-dir \"" + absent.string() + "\"");
    EXPECT_EQ(list.ExitCode, 0) << list.Output;
    EXPECT_NE(list.Output.find("no save files in " + absent.string()), std::string::npos) << list.Output;
    EXPECT_FALSE(fs::exists(_data / "not")) << "listing created the folder";
}
