#pragma once
// A replay's saved state ("saves FOLDER"): a folder of save files laid out as the data folder is (Data/Progress/...),
// copied into the run's data folder before the first scene loads, so a replay can start from a given progress.
// The folder is named from the replay's own folder and must lie inside the content folder: a replay never reads
// or copies files from anywhere else.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/input/Replay.h"

namespace platform {

// None when the replay names no saved state or all of it was copied (files already there are replaced);
// otherwise the one-line problem, and nothing is copied when the folder is refused.
std::optional<std::string> CopyReplaySavedState(const Replay& replay, const std::filesystem::path& replayFile,
                                                const std::filesystem::path& contentRoot,
                                                const std::filesystem::path& dataFolder);

}  // namespace platform
