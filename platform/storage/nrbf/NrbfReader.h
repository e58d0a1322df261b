#pragma once
// Builds an object graph from the bytes of the binary object format. Every file is untrusted: every length, count,
// id, record type and member type is checked, nothing is allocated beyond what the remaining bytes could hold, and
// nesting is walked with an explicit stack, so a damaged or hostile file gives none and a message, never a crash.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace platform::nrbf {

struct ReadError {
    std::size_t Offset = 0;  ///< byte offset in the input where the problem was found
    std::string Message;     ///< what is wrong, in a few words
};

struct ReadLimits {
    std::size_t MaxInputBytes = std::size_t{64} << 20;  ///< larger inputs are refused outright
    std::size_t MaxDepth = 1024;                        ///< inline records (structs in structs) nested deeper are refused
};

class NrbfReader {
public:
    // The graph, or none with `error` filled. `warnings` (when given) receives things accepted but odd, such as
    // bytes after the end record.
    static std::optional<Graph> Read(std::span<const std::uint8_t> bytes, ReadError& error,
                                     std::vector<ReadError>* warnings = nullptr, const ReadLimits& limits = {});

    // The same for a file's content: on failure logs one error line "nrbf: <fileName>: offset <n>: <message>";
    // warnings are logged the same way as warning lines.
    static std::optional<Graph> Read(std::span<const std::uint8_t> bytes, std::string_view fileName);
    static std::optional<Graph> Read(std::string_view bytes, std::string_view fileName);
};

}  // namespace platform::nrbf
