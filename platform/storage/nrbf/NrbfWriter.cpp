#include "platform/storage/nrbf/NrbfWriter.h"

#include "platform/log/Log.h"

namespace platform::nrbf {

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Value&, std::string& error) {
    error = "writer not available yet";
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Object& root, std::string& error) {
    return Write(Value(Object(root)), error);
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Value& root, std::string_view what) {
    std::string error;
    auto bytes = Write(root, error);
    if (!bytes) Log::Error("nrbf: cannot write " + std::string(what) + ": " + error);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Object& root, std::string_view what) {
    return Write(Value(Object(root)), what);
}

}  // namespace platform::nrbf
