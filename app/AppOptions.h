#pragma once
// What the command line asked the executable to do.

#include <cstdint>
#include <optional>
#include <string>

namespace tesmora::app {

enum class AppCommand { Play, Check, SaveDump, SaveList };

struct AppOptions {
    AppCommand Command = AppCommand::Play;
    bool Headless = false;               ///< run without a window, with a fixed 1/60 s step
    std::string Scene = "TestScene";     ///< scene to start in
    std::optional<int64_t> Frames;       ///< frames to run before exiting; headless runs default to 600
    std::string DataDir;                 ///< application data folder override; empty for the default
    std::string ContentDir;              ///< content folder override; empty for the installed one
    uint64_t Seed = 1;                   ///< seed of the random generator, so a run can be repeated exactly
    std::string Replay;                  ///< replay file to feed the input from; its expectations decide the exit code
    std::string SaveFile;                ///< the file of `save dump`
};

}  // namespace tesmora::app
