#include "platform/storage/nrbf/NrbfReader.h"

#include "platform/log/Log.h"

namespace platform::nrbf {

std::optional<Graph> NrbfReader::Read(std::span<const std::uint8_t>, ReadError& error, std::vector<ReadError>*,
                                      const ReadLimits&) {
    error = {0, "reader not available yet"};
    return std::nullopt;
}

std::optional<Graph> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    ReadError error;
    std::vector<ReadError> warnings;
    std::optional<Graph> graph = Read(bytes, error, &warnings);
    for (const ReadError& w : warnings)
        Log::Warning("nrbf: " + std::string(fileName) + ": offset " + std::to_string(w.Offset) + ": " + w.Message);
    if (!graph)
        Log::Error("nrbf: " + std::string(fileName) + ": offset " + std::to_string(error.Offset) + ": " + error.Message);
    return graph;
}

std::optional<Graph> NrbfReader::Read(std::string_view bytes, std::string_view fileName) {
    return Read(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                fileName);
}

}  // namespace platform::nrbf
