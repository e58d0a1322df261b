#pragma once
// Where the game keeps everything it writes for the player (save files, preferences): one per-user folder.
// It is chosen once, on first use, and created then: `--data-dir` (SetOverride) wins over TESMORA_DATA_DIR,
// which wins over $XDG_DATA_HOME/tesmora, which wins over $HOME/.local/share/tesmora.

#include <filesystem>

namespace platform {

class AppData {
public:
    // The application data folder, always absolute. Created (with its parents) on first use; a folder that cannot
    // be created is logged once and still returned, so that the writes into it fail and report on their own.
    static std::filesystem::path Folder();
    // The folder Folder() gives, without creating it: for commands that only look (`save list`).
    static std::filesystem::path Locate();

    // Puts the folder at `folder` (the `--data-dir` option); a relative path is taken from the current folder.
    // An empty path removes the override. Takes effect at the next Folder().
    static void SetOverride(const std::filesystem::path& folder);

    // Forgets the override and the folder chosen so far, so the next Folder() looks at the environment again.
    static void Reset();
};

}  // namespace platform
