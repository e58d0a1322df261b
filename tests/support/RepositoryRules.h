#pragma once
// Checks of the repository's shape that no compiler makes: the one-way layering of the code (app -> game ->
// platform, with the machine backends reached only from app/) and the folder maps in the docs, which a newcomer
// reads before any code. Each takes a root folder, so the tests run them on small trees of their own as well as on
// this repository.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::test {

// One line per include that crosses a layer the wrong way: "platform/x/A.cpp:3 includes game/B.h (platform/ must
// not include game/)". Scans the .h and .cpp files under platform/ and game/; a relative include is judged by the
// file it reaches.
std::vector<std::string> LayeringViolations(const std::filesystem::path& root);

// One folder entry of a map: "game/level/progress" and whether the map says it is built or planned.
struct MapEntry {
    std::string Folder;
    bool Built = true;
    int Line = 0;
};

// The entries of the first fenced block after the heading `heading` in `markdown`. A line of the block names a folder
// when its first word ends in '/'; two spaces of indent per level nest it in the entry above; its second word
// is "built" or "planned". Lines that fit none of this are reported in `problems`.
std::vector<MapEntry> ReadFolderMap(std::string_view markdown, std::string_view heading,
                                    std::vector<std::string>& problems);

// Where `entries` and the folders under `root` disagree: a folder under platform/, game/ or app/ the map does not
// list, a "built" entry with no folder, a "planned" entry whose folder now exists. `mapName` starts each line.
std::vector<std::string> MapDisagreements(const std::filesystem::path& root, const std::vector<MapEntry>& entries,
                                          std::string_view mapName);

}  // namespace tesmora::test
