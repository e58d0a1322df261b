// The window options on the command line: every bad value or impossible combination is refused before anything
// opens, with one line naming the option and exit code 2; the help lists every window option.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunTesmora.h"

namespace {

using tesmora::test::RunResult;

// Without a display: a parse error must come before any attempt to open the window.
RunResult RunTesmora(const std::string& args, const std::string& environment = {}) {
    return tesmora::test::RunTesmora(args, "env -u DISPLAY -u WAYLAND_DISPLAY " + environment);
}

}  // namespace

TEST(WindowOptions, BadValuesAndCombinationsAreOneLineAndExitCodeTwo) {
    struct Case {
        const char* Args;
        const char* Named;   // what the message must mention
    };
    const Case cases[] = {
        {"--width 0", "--width"},
        {"--width wide", "--width"},
        {"--height 100000", "--height"},
        {"--height", "--height"},
        {"--vsync maybe", "--vsync"},
        {"--vsync", "--vsync"},
        {"--screenshot shot.png --headless", "--screenshot"},
        {"--screenshot shot.png --frames 0", "--screenshot"},
        {"--record run.replay --headless", "--record"},
        {"--record run.replay --replay content/replays/x.replay", "--record"},
        {"--fullscreen=sometimes", "--fullscreen"},
        {"--debug --headless", "--debug"},
        {"--debug --replay content/replays/x.replay", "--debug"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunTesmora(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Args << "\n" << r.Output;
        EXPECT_NE(r.Output.find(c.Named), std::string::npos) << c.Args << "\n" << r.Output;
        // One line: the text ends in its only newline.
        EXPECT_EQ(r.Output.find('\n'), r.Output.size() - 1) << c.Args << "\n" << r.Output;
    }
}

TEST(WindowOptions, HelpListsEveryWindowOption) {
    const RunResult r = RunTesmora("--help");
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* option : {"--width", "--height", "--fullscreen", "--vsync", "--screenshot", "--record", "--stats",
                               "--debug"})
        EXPECT_NE(r.Output.find(option), std::string::npos) << option;
}

TEST(WindowOptions, WithoutAGlDisplayTheWindowRunFailsWithAMessage) {
    // SDL's dummy video driver has no GL: the run must end with exit 1 and say how to run without a window,
    // rather than crash or hang.
    const RunResult r = RunTesmora("--frames 1", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    EXPECT_NE(r.Output.find("--headless"), std::string::npos) << r.Output;
}
