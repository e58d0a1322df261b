// The executable end to end: help, a headless run of the test scene, and content checking.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int ExitCode = -1;
    std::string Output;
};

RunResult RunTesmora(const std::string& args) {
    std::string command = std::string("\"") + TESMORA_BINARY + "\" " + args + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tesmora-app-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

}  // namespace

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
