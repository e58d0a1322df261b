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
    std::string Scene;                   ///< scene to start in; empty picks the run's default
    bool SceneGiven = false;             ///< the scene was named on the command line (not the run's default)
    std::optional<int64_t> Frames;       ///< frames to run before exiting; headless runs default to 600
    std::string DataDir;                 ///< application data folder override; empty for the default
    std::string ContentDir;              ///< content folder override; empty for the installed one
    uint64_t Seed = 1;                   ///< seed of the random generator, so a run can be repeated exactly
    std::string Replay;                  ///< replay file to feed the input from; its expectations decide the exit code
    std::string Language;                ///< language member name for this run ("Turkish"); empty asks the device
    std::string SaveFile;                ///< the file of `save dump`

    // The window run.
    int Width = 1280;                    ///< window width in screen points
    int Height = 720;                    ///< window height in screen points
    bool Fullscreen = false;             ///< desktop fullscreen instead of a window
    bool VSync = true;                   ///< wait for the display's refresh when showing a frame
    std::string Screenshot;              ///< PNG written after the last frame; empty for none
    std::string Record;                  ///< replay file written at exit with what the player did; empty for none
    bool Stats = false;                  ///< print the mean frame time and its logic/render split at exit
};

}  // namespace tesmora::app
