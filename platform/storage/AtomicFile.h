#pragma once
// Whole-file writes that either land completely or not at all: a power cut or a failed write leaves the previous
// file as it was, never a half-written one. Also the matching whole-file read.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::size_t limit = DefaultReadLimit);
};

}  // namespace platform
