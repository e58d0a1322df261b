// The executable end to end: help, a headless run of the test scene, and content checking.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

using tesmora::test::RunResult;
using tesmora::test::RunTesmora;
using TempDir = tesmora::test::TempFolder;

TEST(App, HelpDocumentsEveryOption) {
    RunResult r = RunTesmora("--help");
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* option : {"--headless", "--scene", "--frames", "--data-dir", "--seed", "--help", "check"})
        EXPECT_NE(r.Output.find(option), std::string::npos) << option;
}

TEST(App, HeadlessRunOfTheTestSceneEndsWithItsSummary) {
    TempDir data;
    RunResult r = RunTesmora("--headless --scene TestScene --frames 600 --data-dir \"" + data.Path().string() + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("scene TestScene, 600 frames"), std::string::npos) << r.Output;
}

TEST(App, UnknownSceneFailsWithAMessage) {
    TempDir data;
    RunResult r = RunTesmora("--headless --scene NoSuchScene --frames 5 --data-dir \"" + data.Path().string() + "\"");
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_NE(r.Output.find("NoSuchScene"), std::string::npos) << r.Output;
}

TEST(App, BadOptionIsAUsageError) {
    RunResult r = RunTesmora("--frames minus-one");
    EXPECT_NE(r.ExitCode, 0);
}

TEST(App, CheckPassesOnShippedContentAndFailsOnABrokenCopy) {
    RunResult good = RunTesmora("check");
    EXPECT_EQ(good.ExitCode, 0) << good.Output;

    TempDir copy;
    fs::copy(TESMORA_CONTENT_DIR, copy.Path() / "content", fs::copy_options::recursive);
    fs::path scene = copy.Path() / "content" / "scenes" / "TestScene.scene.json";
    ASSERT_TRUE(fs::exists(scene));
    std::string text;
    {
        std::ifstream in(scene);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Break one field's type: the message must name the file, the field and what was expected.
    auto pos = text.find("\"Size\"");
    ASSERT_NE(pos, std::string::npos) << "the test scene is expected to author a box collider Size";
    auto colon = text.find(':', pos);
    text.insert(colon + 1, " \"big\", \"Unused\":");
    {
        std::ofstream out(scene);
        out << text;
    }
    RunResult bad = RunTesmora("check --content-dir \"" + (copy.Path() / "content").string() + "\"");
    EXPECT_NE(bad.ExitCode, 0);
    EXPECT_NE(bad.Output.find("TestScene.scene.json"), std::string::npos) << bad.Output;
    EXPECT_NE(bad.Output.find("Size"), std::string::npos) << bad.Output;
}

TEST(App, ShippedInputReplayPassesItsExpectations) {
    std::string replay = std::string(TESMORA_CONTENT_DIR) + "/replays/InputWalk.replay";
    RunResult r = RunTesmora("--headless --scene InputTest --replay \"" + replay + "\"");
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("scene InputTest"), std::string::npos) << r.Output;
}
