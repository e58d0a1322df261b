#pragma once
// Turns an object graph into the bytes of the binary object format, laid out as the default formatter lays them
// out: header, libraries before their first use, full class records then ClassWithId for repeats, strings once
// then by reference, deferred objects in breadth-first order with the formatter's ids, and the end record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace platform::nrbf {

class NrbfWriter {
public:
    // The bytes of a graph rooted at `root` (an object, an array or a string). None when the graph cannot be
    // written (a value that does not fit its declared type, two layouts for one class, a root of another kind);
    // `error` then says what and where.
    static std::optional<std::vector<std::uint8_t>> Write(const Value& root, std::string& error);
    static std::optional<std::vector<std::uint8_t>> Write(const Object& root, std::string& error);

    // The same, logging the error as one line "nrbf: cannot write <what>: <why>".
    static std::optional<std::vector<std::uint8_t>> Write(const Value& root, std::string_view what);
    static std::optional<std::vector<std::uint8_t>> Write(const Object& root, std::string_view what);
};

}  // namespace platform::nrbf
