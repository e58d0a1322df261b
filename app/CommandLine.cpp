/*
 * Describes the options and subcommands to CLI11, lets it parse argv into an AppOptions, then
 * checks what the parser was not asked to: whole numbers, the language name and options that
 * contradict each other. The order of these later steps matters: a replay switches headless on
 * before the headless checks run and before the default scene is picked. A usage error prints one
 * line and returns no options with code 2, while help returns the parser's own exit code.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/localization/Language.h"

namespace tesmora::app {

namespace {

// A usage error is one line on stderr and exit code 2, so scripts can tell a typo from a failed run.
ParseResult UsageError(const std::string& message) {
    std::fprintf(stderr, "tesmora: %s (see tesmora --help)\n", message.c_str());
    return {std::nullopt, 2};
}

// A whole number that must be read in full and fit: "-1" for an unsigned seed, a 21-digit seed or "1e3" frames
// are mistakes, never a wrapped or truncated value.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and accepts no plus sign. For "1e3" it succeeds with the
    // value 1 but stops at the e, so only the comparison with end refuses it; empty text already
    // fails through ec.
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The lower bound in the text is fixed at 0. That holds for the unsigned seed by its type, and for
// --frames because the caller refuses negative values that int64_t could hold.
template <class T>
std::string WholeNumberError(const char* option, T max, const std::string& got) {
    return std::string(option) + ": expected a whole number 0.." + std::to_string(max) + ", got '" + got + "'";
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    // The parser keeps references to these members and to the local strings below, so they must
    // stay alive and in place until cli.parse returns. An option that is not given leaves its
    // member at the initial value.
    AppOptions options;
    CLI::App cli{"Tesmora: guide one character through short puzzle levels.", "tesmora"};
    cli.add_flag("--headless", options.Headless, "Run without a window, stepping a fixed 1/60 s per frame");
    cli.add_option("--scene", options.Scene,
                   "Scene to start in (a file content/scenes/NAME.scene.json; default _Splash in the window, "
                   "TestScene headless)");
    // Read as text: the option parser's own range message prints every digit of its bounds.
    std::string frames;
    cli.add_option("--frames", frames, "Frames to run, then exit (headless runs default to 600)");
    cli.add_option("--data-dir", options.DataDir,
                   "Folder for saves and settings (default $XDG_DATA_HOME/tesmora or ~/.local/share/tesmora; "
                   "also TESMORA_DATA_DIR)");
    cli.add_option("--content-dir", options.ContentDir, "Folder of the game's content (default: the installed one)");
    // Starts as the default's text, so help can show it and the conversion after parsing works
    // whether or not --seed was given.
    std::string seed = std::to_string(options.Seed);
    cli.add_option("--seed", seed, "Seed of the random generator; the same seed repeats a run exactly")
        ->capture_default_str();
    cli.add_option("--replay", options.Replay,
                   "Feed the input from a replay file (content/replays/); exits 1 when one of its expectations fails");
    cli.add_option("--language", options.Language,
                   "Language of this run, by name (English, Turkish); wins over the device's and a replay's");
    cli.add_option("--width", options.Width, "Window width in screen points")
        ->check(CLI::Range(64, 16384))
        ->capture_default_str();
    cli.add_option("--height", options.Height, "Window height in screen points")
        ->check(CLI::Range(64, 16384))
        ->capture_default_str();
    cli.add_flag("--fullscreen", options.Fullscreen, "Fill the screen instead of opening a window");
    std::string vsync = "on";
    cli.add_option("--vsync", vsync, "Wait for the display's refresh: on or off")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    cli.add_option("--screenshot", options.Screenshot,
                   "Write a PNG of the last frame, then exit (with --frames N; default 120 frames)");
    cli.add_option("--record", options.Record, "Write a replay of what the player did to this file at exit");
    cli.add_flag("--stats", options.Stats, "Print the mean frame time and the share spent in game logic at exit");
    cli.add_flag("--debug", options.Debug,
                 "Start with the debug console open and the debug lines drawn (F1 toggles them in the window)");
    CLI::App* check = cli.add_subcommand("check", "Validate every file under the content folder; exit 1 on any error");
    // fallthrough passes an option the subcommand does not know up to its parent, so `check
    // --content-dir DIR` works as well as the other order. For `save list --data-dir DIR` both
    // list and save need it, since the option climbs one level at a time.
    check->fallthrough();
    CLI::App* save = cli.add_subcommand("save", "Look at the save files");
    save->fallthrough();
    // A bare `save` is a usage error: exactly one of its subcommands must follow.
    save->require_subcommand(1);
    CLI::App* dump = save->add_subcommand("dump", "Print a save file (any binary object graph file) as JSON");
    dump->add_option("FILE", options.SaveFile, "The file to print")->required();
    dump->fallthrough();
    CLI::App* list = save->add_subcommand("list", "List the save files in the application data folder");
    list->fallthrough();
    // None at all is allowed too and leaves Command at Play.
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request as an exception as well, with exit code 0; cli.exit prints
        // the help text and returns that code.
        if (e.get_exit_code() == 0) return {std::nullopt, cli.exit(e)};  // --help
        return UsageError(e.what());
    }
    // Asks whether the option was given instead of looking at the text, so Frames stays empty when
    // it was not. An empty Frames means the run's default, which differs from an explicit 0.
    if (cli.count("--frames") > 0) {
        auto n = WholeNumber<int64_t>(frames);
        if (!n || *n < 0) return UsageError(WholeNumberError("--frames", std::numeric_limits<int64_t>::max(), frames));
        options.Frames = *n;
    }
    if (auto n = WholeNumber<uint64_t>(seed)) options.Seed = *n;
    else return UsageError(WholeNumberError("--seed", std::numeric_limits<uint64_t>::max(), seed));
    options.VSync = vsync == "on";
    if (cli.count("--language") > 0) {
        // Only checks the name; the text itself stays in options.Language for the run to apply.
        const auto language = platform::Languages::FromName(options.Language);
        if (!language || *language == platform::Language::Unknown)
            return UsageError("--language: expected a language name such as English or Turkish, got '" +
                              options.Language + "'");
    }
    // At most one of these three can have been parsed, given the subcommand limits above, so their
    // order does not matter.
    if (check->parsed()) options.Command = AppCommand::Check;
    if (dump->parsed()) options.Command = AppCommand::SaveDump;
    if (list->parsed()) options.Command = AppCommand::SaveList;
    if (!options.Replay.empty()) {
        // These two checks come before Headless is forced on; otherwise the messages further down
        // would tell the user to leave out a --headless that was never typed.
        if (!options.Record.empty()) return UsageError("--record cannot be combined with --replay");
        if (!options.Screenshot.empty()) return UsageError("--screenshot cannot be combined with --replay");
        // A replay counts its frames in 32 bits; more would be cut short while the summary claimed them all.
        if (options.Frames && *options.Frames > std::numeric_limits<int>::max())
            return UsageError(WholeNumberError("--frames", std::numeric_limits<int>::max(), frames) + " with --replay");
        options.Headless = true;
    }
    if (options.Headless && !options.Screenshot.empty())
        return UsageError("--screenshot needs the window; leave out --headless");
    if (options.Headless && options.Debug)
        return UsageError("--debug opens the window's debug console; leave out --headless");
    if (options.Headless && !options.Record.empty())
        return UsageError("--record records the player at the window; leave out --headless");
    // An empty optional does not equal 0, so this catches only an explicit --frames 0.
    if (!options.Screenshot.empty() && options.Frames == 0)
        return UsageError("--screenshot needs at least one frame to draw");
    if (!options.Screenshot.empty() && !options.Frames) options.Frames = 120;
    // Has to be read before the next line fills in a default; a headless replay uses it to decide
    // whether its own scene may replace this one.
    options.SceneGiven = !options.Scene.empty();
    if (options.Scene.empty()) options.Scene = options.Headless ? "TestScene" : "_Splash";
    return {options, 0};
}

}  // namespace tesmora::app
