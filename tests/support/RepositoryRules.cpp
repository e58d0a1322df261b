/*
 * Checks a source tree against two descriptions of its shape: which top folders may include which,
 * and the folder map written in a markdown document. The layering check walks the sources, picks
 * the path out of each include line and matches it against a table of path prefixes. The map check
 * has two steps: ReadFolderMap turns the fenced block into entries with full paths, and
 * MapDisagreements compares those with the folders on disk. Paths are compared as text relative to
 * the root, with forward slashes, so both sides must keep that form. Findings come back as lines
 * of text in a steady order.
 */
#include "tests/support/RepositoryRules.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace tesmora::test {

namespace fs = std::filesystem;

namespace {

// Both fields are matched as prefixes of a path relative to the root. The closing slash matters:
// without it "app/" would also match a folder whose name merely starts with app.
struct Rule {
    std::string_view From;       // the folder of the including file
    std::string_view Forbidden;  // what it must not include
};

// app -> game -> platform; the backends need the machine, so only the executable reaches them.
constexpr Rule Rules[] = {
    {"platform/", "game/"},
    {"platform/", "app/"},
    {"game/", "app/"},
    {"game/", "platform/backends/"},
};

// The extension includes its dot and must match exactly, so files of other kinds are passed over.
bool IsSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Works on the text of the paths alone, so it also serves for an included file that does not
// exist.
std::string Relative(const fs::path& root, const fs::path& p) { return p.lexically_relative(root).generic_string(); }

// The path of an `#include "x"` or `#include <x>` line, or empty.
std::string IncludedPath(const std::string& line) {
    // For `#  include "app/WindowRun.h"` the # is at 0, the word at 3 and the opening quote at 11;
    // the closing quote at 27 leaves the 15 characters between them.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_of("\"<", i + 7);
    if (i == std::string::npos) return {};
    // The closing mark must be the partner of the opening one; a line without it gives an empty
    // path.
    const char close = line[i] == '"' ? '"' : '>';
    size_t end = line.find(close, i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

// A folder that is missing gives an empty list. Directory iteration has no promised order, so the
// sort is what keeps reports the same from run to run.
std::vector<fs::path> SortedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec))
        if (it->is_regular_file(ec) && IsSource(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Also strips the carriage return that getline leaves on a line ending in CRLF, so such a heading
// still matches.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

// Walks only platform/ and game/, since no rule starts from app/.
std::vector<std::string> LayeringViolations(const fs::path& root) {
    std::vector<std::string> out;
    for (std::string_view top : {"platform", "game"})
        for (const fs::path& file : SortedFiles(root / top)) {
            const std::string from = Relative(root, file);
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::string included = IncludedPath(line);
                if (included.empty()) continue;
                // A relative include ("../../game/x.h") is judged by the file it reaches.
                if (included.starts_with("."))
                    included = Relative(root, (file.parent_path() / included).lexically_normal());
                // Searching backwards from position 0 can only match at the start, which makes
                // this a prefix test. Standard headers such as <vector> match no rule and pass.
                for (const Rule& rule : Rules)
                    if (from.rfind(rule.From, 0) == 0 && included.rfind(rule.Forbidden, 0) == 0)
                        out.push_back(from + ":" + std::to_string(number) + " includes " + included + " (" +
                                      std::string(rule.From) + " must not include " + std::string(rule.Forbidden) +
                                      ")");
            }
        }
    return out;
}

// Reads the first fenced block below the named heading, whatever the heading's level. Malformed
// entries are added to `problems` and skipped; reading goes on with the next line.
std::vector<MapEntry> ReadFolderMap(std::string_view markdown, std::string_view heading,
                                    std::vector<std::string>& problems) {
    std::vector<MapEntry> entries;
    std::istringstream in{std::string(markdown)};
    std::string line;
    int number = 0;
    bool underHeading = false;
    bool inBlock = false;
    std::vector<std::string> parents;  // the folder of each indent level above this line
    while (std::getline(in, line)) {
        ++number;
        if (!inBlock) {
            // Each heading line sets the flag afresh, so a different heading before the fence ends
            // the search until the wanted one comes.
            if (line.rfind("#", 0) == 0) underHeading = Trim(line.substr(line.find_first_not_of('#'))) == heading;
            else if (underHeading && line.rfind("```", 0) == 0) inBlock = true;
            continue;
        }
        if (line.rfind("```", 0) == 0) return entries;
        const size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        std::istringstream words(line.substr(indent));
        std::string folder;
        std::string status;
        words >> folder >> status;
        if (folder.size() < 2 || folder.back() != '/') continue;  // a description carried on from the entry above
        const std::string where = "line " + std::to_string(number) + " (" + folder + ")";
        // An entry may sit at most one level below the last accepted one, so the first must have
        // no indent. A rejected line leaves `parents` unchanged.
        if (indent % 2 != 0 || indent / 2 > parents.size()) {
            problems.push_back(where + ": indent of " + std::to_string(indent) +
                               " spaces; expected two per level under the entry above");
            continue;
        }
        if (status != "built" && status != "planned") {
            problems.push_back(where + ": expected \"built\" or \"planned\" after the folder, got \"" + status + "\"");
            continue;
        }
        // Drops the levels at or below this one: after platform/ and math/, tween/ at indent 2
        // keeps only platform and becomes platform/tween. The check above ensures this never grows
        // the list.
        parents.resize(indent / 2);
        std::string full;
        for (const std::string& p : parents) full += p + "/";
        full += folder.substr(0, folder.size() - 1);
        parents.push_back(folder.substr(0, folder.size() - 1));
        entries.push_back({full, status == "built", number});
    }
    // Reached only when the text ran out before a closing fence; entries read up to then are still
    // returned.
    problems.push_back(inBlock ? "the map's block never ends"
                               : "no fenced block under the heading \"" + std::string(heading) + "\"");
    return entries;
}

// Looks both ways: first each entry against the disk, then each folder on disk against the
// entries.
std::vector<std::string> MapDisagreements(const fs::path& root, const std::vector<MapEntry>& entries,
                                          std::string_view mapName) {
    std::vector<std::string> out;
    const std::string name(mapName);
    std::set<std::string> listed;
    std::error_code ec;
    for (const MapEntry& e : entries) {
        // Planned folders are listed too, so one that exists gets the "marked planned" line and
        // not a second one as unlisted.
        listed.insert(e.Folder);
        const bool exists = fs::is_directory(root / e.Folder, ec);
        const std::string at = name + " line " + std::to_string(e.Line) + ": " + e.Folder + "/";
        if (e.Built && !exists) out.push_back(at + " is marked built but there is no such folder");
        if (!e.Built && exists) out.push_back(at + " is marked planned but the folder exists: mark it built");
    }
    std::vector<std::string> onDisk;
    // Only these three trees must be mapped in full; another folder, such as docs/, is checked
    // only if the map names it.
    for (std::string_view top : {"platform", "game", "app"}) {
        if (!fs::is_directory(root / top, ec)) continue;
        onDisk.emplace_back(top);
        for (fs::recursive_directory_iterator it(root / top, ec), end; it != end && !ec; it.increment(ec))
            if (it->is_directory(ec)) onDisk.push_back(Relative(root, it->path()));
    }
    std::sort(onDisk.begin(), onDisk.end());
    // A listed parent does not cover its children: game/level/ in the map still leaves
    // game/level/progress/ to be reported.
    for (const std::string& folder : onDisk)
        if (!listed.count(folder)) out.push_back(name + ": the folder " + folder + "/ is not in the map");
    return out;
}

}  // namespace tesmora::test
