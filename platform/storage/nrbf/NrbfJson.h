#pragma once
// A readable JSON picture of a decoded graph (classes, members, values, ids), for `tesmora save dump` and for
// looking at a save file by hand.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/storage/nrbf/Graph.h"

namespace platform::nrbf {

class NrbfJson {
public:
    // Objects as {"$class", "$id", "$library", members...}; arrays as {"$array", "$id", ..., "items"}; date-times
    // as {"DateTimeTicks", "Kind", "iso"}; an object met again inside itself as {"$backref": id}. Indented.
    static std::string DumpJson(const Graph& graph);

    // Reads and decodes the file at `path` and writes its JSON to `out`. False with `error` set to one line
    // ("<path>: offset <n>: <what is wrong>", or why the file could not be read) when it cannot.
    static bool DumpFile(const std::filesystem::path& path, std::ostream& out, std::string& error);
};

}  // namespace platform::nrbf
