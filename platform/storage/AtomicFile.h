#pragma once
// Whole-file writes that either land completely or not at all: a power cut or a failed write leaves the previous
// file as it was, never a half-written one. Also the matching whole-file read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class AtomicFile {
public:
    // Reads of larger files are refused: nothing the game writes comes near it, and a wrong path must not eat memory.
    static constexpr std::size_t DefaultReadLimit = std::size_t{256} << 20;

    // Replaces `target` with `data`: writes a temporary file beside it, flushes it to disk, renames it over the
    // target and flushes the folder. Creates missing parent folders. On failure logs one error line naming the path
    // and the system's reason, removes the temporary, leaves any old file untouched and returns false.
    static bool Replace(const std::filesystem::path& target, std::span<const std::byte> data);
    static bool Replace(const std::filesystem::path& target, std::string_view data);

    // The whole content of a regular file. A missing file gives none silently (callers treat it as "nothing saved");
    // any other failure (not a regular file, unreadable, larger than `limit`) gives none and one error line.
    // The file is opened without waiting, so a named pipe or a device put in its place never hangs the game.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::size_t limit = DefaultReadLimit);

    // Moves a damaged `file` out of the way to `file` + `suffix`, or `file` + `suffix` + "-2", "-3", ... when that is
    // taken: an older copy is never replaced. The path it went to, or none and `error` set (the file stays put).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                                          std::error_code& error);

    // Removes the temporaries that writes of dead processes left in `folder` (the whole tree below it when
    // `recursive`), with one warning line each; a temporary of a live process, this one included, is never touched.
    // The number removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder, bool recursive = false);
    // True for a name Replace gives its temporaries (".NAME.tmp-PID-N"); the PID of its writer in `pid`.
    static bool IsTemporaryName(std::string_view fileName, long* pid = nullptr);
};

}  // namespace platform
