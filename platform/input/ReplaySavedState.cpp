/*
 * Resolves a replay's saved-state folder and the content root to real paths, refuses a folder
 * outside that root or one that does not exist, then copies its contents into the data folder.
 * Problems come back as text that starts with the replay's source.
 */
#include "platform/input/ReplaySavedState.h"

#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// True when `inner` is `outer` or lies below it; both already resolved.
bool Inside(const fs::path& inner, const fs::path& outer) {
    // Compares path parts, not characters: from "/c", "/c/s" gives "s" and "/c" itself gives ".",
    // both inside, while "/cd" gives "../cd". An empty result means no relative path exists.
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<std::string> CopyReplaySavedState(const Replay& replay, const fs::path& replayFile,
                                                const fs::path& contentRoot, const fs::path& dataFolder) {
    if (replay.SavedState.empty()) return std::nullopt;
    const std::string what = replay.Source + ": saves \"" + replay.SavedState + "\": ";
    std::error_code ec;
    // Resolved, links and "..", so that nothing can step out of the content folder unseen.
    const fs::path folder = fs::weakly_canonical(fs::absolute(replayFile, ec).parent_path() / replay.SavedState, ec);
    const fs::path root = fs::weakly_canonical(fs::absolute(contentRoot, ec), ec);
    if (ec || !Inside(folder, root))
        return what + "leaves the content folder " + root.string() + " (expected a folder inside it)";
    if (!fs::is_directory(folder, ec)) return what + "no such folder " + folder.string() + " (expected a folder of save files)";
    fs::create_directories(dataFolder, ec);
    // Merges into the data folder: files there without a counterpart in the saved state stay.
    fs::copy(folder, dataFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return what + "could not be copied into " + dataFolder.string() + " (" + ec.message() + ")";
    return std::nullopt;
}

}  // namespace platform
