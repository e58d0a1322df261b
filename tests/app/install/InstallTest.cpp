// The game as a player installs it: `cmake --install` into a temporary prefix, the desktop files checked by their
// validators, and the installed game run from there, headless and in a window, with no file of the source tree.
// Each test installs its own prefix (ctest runs them as separate processes, in parallel).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/RunTesmora.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using tesmora::test::TempFolder;

namespace {

const std::string AppId = TESMORA_APP_ID;
constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

using ShellRun = tesmora::test::RunResult;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a shell command in `folder`; stdout and stderr together.
ShellRun Shell(const std::string& command, const fs::path& folder) {
    return tesmora::test::RunCommand("cd " + Quote(folder) + " && " + command + " 2>&1");
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Installed : public testing::Test {
protected:
    void SetUp() override {
        const ShellRun install = Shell(std::string("\"") + TESMORA_CMAKE + "\" --install " + Quote(TESMORA_BUILD_TREE) +
                                      " --prefix " + Quote(Prefix()),
                                  _root.Path());
        ASSERT_EQ(install.ExitCode, 0) << install.Output;
        fs::create_directories(_root / "run");
    }

    fs::path Prefix() const { return _root / "prefix"; }
    fs::path Share() const { return Prefix() / "share"; }
    fs::path Content() const { return Share() / "tesmora" / "content"; }
    fs::path Game() const { return Prefix() / "bin" / "tesmora"; }
    // An empty folder outside the source tree to run in, so no relative path can reach the source tree either.
    fs::path RunFolder() const { return _root / "run"; }

    std::string DataDir() const { return " --data-dir " + Quote(_root / "data"); }

    // Runs the installed game from RunFolder(). Every file the process
    // and its threads touch is traced; a path inside the source tree (the build folder is in there too) is a
    // failure of the test that called it.
    ShellRun Play(const std::string& args, const std::string& environment = {}) {
        const fs::path trace = _root / "files.trace";
        // The leak checker of a sanitizer build cannot run under a tracer; the suite's other runs of the game keep
        // it. A crash report would go to the temporary folder, never to the player's.
        const std::string prefix = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" XDG_STATE_HOME=" +
                                   Quote(_root / "state") + " " + environment;
        ShellRun run = Shell(prefix + " strace -f -qq -e trace=%file -o " + Quote(trace) + " " + Quote(Game()) + " " +
                                 args,
                             RunFolder());
        _trace = ReadFile(trace);
        return run;
    }
    // The traced lines naming a path inside the source tree.
    std::string SourceTreeFilesTouched() const {
        std::string found;
        const std::string source = fs::path(TESMORA_SOURCE_DIR).lexically_normal().string();
        std::istringstream lines(_trace);
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"" + source + "/") != std::string::npos ||
                line.find("\"" + source + "\"") != std::string::npos)
                found += line + "\n";
        return found;
    }
    const std::string& Trace() const { return _trace; }

private:
    TempFolder _root;
    std::string _trace;
};

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

std::string DesktopKey(const std::string& entry, const std::string& key) {
    std::smatch match;
    if (std::regex_search(entry, match, std::regex("(^|\n)" + key + "=([^\n]*)"))) return match[2];
    return {};
}

std::string XmlElement(const std::string& xml, const std::string& tag) {
    std::smatch match;
    if (std::regex_search(xml, match, std::regex("<" + tag + "( [^>]*)?>([^<]*)</" + tag + ">"))) return match[2];
    return {};
}

}  // namespace

TEST_F(Installed, ThePrefixHoldsTheGameItsContentTheDesktopFilesAndEveryIconSize) {
    EXPECT_TRUE(fs::is_regular_file(Game()));
    EXPECT_NE(fs::status(Game()).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(Content() / "scenes" / "TestScene.scene.json"));
    EXPECT_TRUE(fs::is_regular_file(Share() / "applications" / (AppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(Share() / "metainfo" / (AppId + ".metainfo.xml")));
    for (int size : IconSizes) {
        const fs::path icon = Share() / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps" / (AppId + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    const std::string svg = ReadFile(Share() / "icons" / "hicolor" / "scalable" / "apps" / (AppId + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(Installed, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
    const std::string validators[] = {
        "desktop-file-validate " + Quote(Share() / "applications" / (AppId + ".desktop")),
        "appstreamcli validate --no-net " + Quote(Share() / "metainfo" / (AppId + ".metainfo.xml")),
    };
    for (const auto& command : validators) {
        const ShellRun run = Shell(command, RunFolder());
        EXPECT_EQ(run.ExitCode, 0) << command << "\n" << run.Output;
        // Warnings and errors fail the build's own standard, not only the validator's exit code.
        EXPECT_EQ(run.Output.find("W: "), std::string::npos) << command << "\n" << run.Output;
        EXPECT_EQ(run.Output.find("E: "), std::string::npos) << command << "\n" << run.Output;
    }
}

TEST_F(Installed, TheDesktopEntryTheMetainfoAndTheIconsNameEachOther) {
    const std::string entry = ReadFile(Share() / "applications" / (AppId + ".desktop"));
    const std::string metainfo = ReadFile(Share() / "metainfo" / (AppId + ".metainfo.xml"));
    const std::string exec = DesktopKey(entry, "Exec");
    EXPECT_EQ(exec.substr(0, exec.find(' ')), Game().filename().string());
    const std::string icon = DesktopKey(entry, "Icon");
    EXPECT_EQ(icon, AppId);
    EXPECT_TRUE(fs::exists(Share() / "icons" / "hicolor" / "256x256" / "apps" / (icon + ".png")));
    EXPECT_EQ(XmlElement(metainfo, "id"), AppId);
    EXPECT_EQ(XmlElement(metainfo, "launchable"), AppId + ".desktop");
    EXPECT_EQ(XmlElement(metainfo, "binary"), Game().filename().string());
    EXPECT_EQ(XmlElement(metainfo, "name"), DesktopKey(entry, "Name"));
}

TEST_F(Installed, TheGameChecksAndRunsItsInstalledContentWithoutTouchingTheSourceTree) {
    const ShellRun check = Play("check");
    EXPECT_EQ(check.ExitCode, 0) << check.Output;
    EXPECT_NE(check.Output.find("content in " + Content().string() + " is sound"), std::string::npos) << check.Output;
    EXPECT_EQ(SourceTreeFilesTouched(), "");

    const std::string dummy = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const ShellRun run = Play("--headless --scene TestScene --frames 120" + DataDir(), dummy);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("scene TestScene, 120 frames"), std::string::npos) << run.Output;
    // The trace saw the run: the installed scene was opened through its prefix path.
    EXPECT_NE(Trace().find(Content().string() + "/scenes/TestScene.scene.json"), std::string::npos);
    EXPECT_EQ(SourceTreeFilesTouched(), "");
}

TEST_F(Installed, WithItsContentGoneTheGameFailsAndNamesThePrefixNeverTheSourceTree) {
    // The source tree's content is still where the build found it: a fallback to it would make these runs pass.
    fs::rename(Content(), Prefix() / "hidden-content");
    const ShellRun check = Play("check");
    EXPECT_NE(check.ExitCode, 0) << check.Output;
    EXPECT_NE(check.Output.find(Content().string()), std::string::npos) << check.Output;
    const std::string dummy = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const ShellRun run = Play("--headless --scene TestScene --frames 10" + DataDir(), dummy);
    EXPECT_NE(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(SourceTreeFilesTouched(), "");
}

using InstalledWindow = Installed;

TEST_F(InstalledWindow, DrawsItsFirstFramesFromThePrefixWithTheSystemFont) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        const char* required = std::getenv("TESMORA_REQUIRE_WINDOW");
        if (required && *required && std::string(required) != "0") FAIL() << "no display: run under xvfb-run -a";
        GTEST_SKIP() << "no display (run under xvfb-run -a)";
    }
    const ShellRun run = Play("--screenshot shot.png --frames 30" + DataDir(), "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_GT(PngSize(RunFolder() / "shot.png").first, 0) << run.Output;
    // The font came from the font configuration, not from a path fixed at build time.
    EXPECT_EQ(run.Output.find("font"), std::string::npos) << run.Output;
    EXPECT_NE(Trace().find("DejaVuSans"), std::string::npos);
    EXPECT_EQ(SourceTreeFilesTouched(), "");
}

TEST(DrawnIcons, TheCommittedIconsAreTodaysDrawingAndAStaleOneIsNamed) {
    // A changed drawing with the icons left as they were would ship the old picture.
    const fs::path script = fs::path(TESMORA_SOURCE_DIR) / "scripts" / "draw-icon";
    const fs::path committed = fs::path(TESMORA_SOURCE_DIR) / "dist" / "icons";
    TempFolder folder;
    const ShellRun current = Shell("python3 " + Quote(script) + " --check " + Quote(committed), folder.Path());
    EXPECT_EQ(current.ExitCode, 0) << current.Output;

    // A copy with one picture that is not the drawing (another size's pixels) must be caught, and named.
    fs::copy(committed, folder / "icons", fs::copy_options::recursive);
    const fs::path changed = folder / "icons" / "48x48" / (AppId + ".png");
    fs::copy_file(folder / "icons" / "64x64" / (AppId + ".png"), changed, fs::copy_options::overwrite_existing);
    const ShellRun stale = Shell("python3 " + Quote(script) + " --check " + Quote(folder / "icons"), folder.Path());
    EXPECT_EQ(stale.ExitCode, 1) << stale.Output;
    EXPECT_NE(stale.Output.find(changed.string()), std::string::npos) << stale.Output;
    EXPECT_EQ(stale.Output.find("16x16"), std::string::npos) << stale.Output;
}
