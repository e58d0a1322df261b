#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace tesmora::app {

ParseResult ParseCommandLine(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Tesmora: guide one character through short puzzle levels.", "tesmora"};
    cli.add_flag("--headless", options.Headless, "Run without a window, stepping a fixed 1/60 s per frame");
    cli.add_option("--scene", options.Scene, "Scene to start in (a file content/scenes/NAME.scene.json)")
        ->capture_default_str();
    int64_t frames = -1;
    cli.add_option("--frames", frames, "Frames to run, then exit (headless runs default to 600)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.DataDir,
                   "Folder for saves and settings (default $XDG_DATA_HOME/tesmora or ~/.local/share/tesmora; "
                   "also TESMORA_DATA_DIR)");
    cli.add_option("--content-dir", options.ContentDir, "Folder of the game's content (default: the installed one)");
    cli.add_option("--seed", options.Seed, "Seed of the random generator; the same seed repeats a run exactly")
        ->capture_default_str();
    cli.add_option("--replay", options.Replay,
                   "Feed the input from a replay file (content/replays/); exits 1 when one of its expectations fails");
    CLI::App* check = cli.add_subcommand("check", "Validate every file under the content folder; exit 1 on any error");
    check->fallthrough();
    CLI::App* save = cli.add_subcommand("save", "Look at the save files");
    save->fallthrough();
    save->require_subcommand(1);
    CLI::App* dump = save->add_subcommand("dump", "Print a save file (any binary object graph file) as JSON");
    dump->add_option("FILE", options.SaveFile, "The file to print")->required();
    dump->fallthrough();
    CLI::App* list = save->add_subcommand("list", "List the save files in the application data folder");
    list->fallthrough();
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, cli.exit(e)};
    }
    if (frames >= 0) options.Frames = frames;
    if (check->parsed()) options.Command = AppCommand::Check;
    if (dump->parsed()) options.Command = AppCommand::SaveDump;
    if (list->parsed()) options.Command = AppCommand::SaveList;
    if (!options.Replay.empty()) options.Headless = true;
    return {options, 0};
}

}  // namespace tesmora::app
