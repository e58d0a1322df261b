// The repository's shape: the layering holds and the folder maps in README.md and docs/ARCHITECTURE.md agree with
// the folders. Each checker is first shown to catch a fault on a small tree of its own, so a pass on the real tree
// means something.

#include "tests/support/RepositoryRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

using namespace tesmora::test;
namespace fs = std::filesystem;

namespace {

// The content folder sits at the top of the repository.
fs::path RepositoryRoot() { return fs::path(TESMORA_CONTENT_DIR).parent_path(); }

// Makes the parent folders before writing, so a fixture can name a nested path such as
// platform/backends/gl/G.cpp directly; folders already there are left as they are.
void WriteSource(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    WriteFile(file, text);
}

// Puts each entry on an indented row of its own beneath a failure message; an empty list gives an
// empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

}  // namespace

// Builds a small tree in a temporary folder and compares the whole list of reports, so an extra
// report or a changed order fails the test just as a missing report does.
TEST(RepositoryLayering, CatchesEachForbiddenIncludeOnAFixtureTree) {
    TempFolder tree;
    ASSERT_FALSE(tree.Path().empty());
    // One file per rule, one allowed include of each kind, and an include hidden behind spaces.
    WriteSource(tree / "platform/math/A.h",
                "#pragma once\n#include \"platform/math/B.h\"\n#include \"game/core/X.h\"\n");
    WriteSource(tree / "platform/backends/gl/G.cpp", "#include <vector>\n#  include \"app/WindowRun.h\"\n");
    WriteSource(tree / "game/level/L.cpp", "#include \"platform/scene/S.h\"\n#include \"app/AppOptions.h\"\n");
    WriteSource(tree / "game/ui/U.h",
                "// #include \"app/no.h\" is a comment\n#include \"platform/backends/gl/GlRenderer.h\"\n");
    // A forbidden include in a file that is neither .h nor .cpp must give no report.
    WriteSource(tree / "game/ui/Notes.txt", "#include \"app/ignored.h\"\n");
    // The first path climbs from platform/ui to game/ui/U.h and breaks a rule; the second stays in
    // platform/ui and breaks none.
    WriteSource(tree / "platform/ui/R.cpp", "#include \"../../game/ui/U.h\"\n#include \"./Near.h\"\n");
    // Nothing restricts app/, so neither of these includes may appear in the expected list.
    WriteSource(tree / "app/main.cpp", "#include \"game/GameTypes.h\"\n#include \"platform/backends/sdl/Sdl.h\"\n");
    // The platform/ files come before the game/ files, and within each the paths are sorted,
    // whatever order the files were written in above.
    const std::vector<std::string> expected = {
        "platform/backends/gl/G.cpp:2 includes app/WindowRun.h (platform/ must not include app/)",
        "platform/math/A.h:3 includes game/core/X.h (platform/ must not include game/)",
        "platform/ui/R.cpp:1 includes game/ui/U.h (platform/ must not include game/)",
        "game/level/L.cpp:2 includes app/AppOptions.h (game/ must not include app/)",
        "game/ui/U.h:2 includes platform/backends/gl/GlRenderer.h (game/ must not include platform/backends/)",
    };
    EXPECT_EQ(LayeringViolations(tree.Path()), expected);
}

// Runs the same checker over the real sources; the violations are listed in the failure message,
// so one run shows them all.
TEST(RepositoryLayering, PlatformAndGameIncludeOnlyDownwards) {
    const auto violations = LayeringViolations(RepositoryRoot());
    EXPECT_TRUE(violations.empty()) << "app -> game -> platform, backends from app/ only:" << Lines(violations);
}

// The text holds good entries, a carried-on description, two malformed entries and a second fenced
// block. The malformed ones must be reported and left out without stopping the reading, and later/
// must not appear because reading ends at the first closing fence.
TEST(RepositoryMap, ReadsNestingAndStatusAndReportsMalformedLines) {
    const std::string doc = "# Title\n## The folders\ntext\n```\n"
                            "platform/   built    the engine\n"
                            "  math/     built    vectors\n"
                            "             and more vectors/ on a line of its own\n"
                            "  tween/    planned  tweens\n"
                            "game/       built\n"
                            "  level/    built\n"
                            "    progress/ built\n"
                            "  sound/    soon\n"
                            "       odd/ built\n"
                            "```\n## Later\n```\nlater/ built\n```\n";
    std::vector<std::string> problems;
    const auto entries = ReadFolderMap(doc, "The folders", problems);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Folder + (e.Built ? "" : " (planned)"));
    EXPECT_EQ(names, (std::vector<std::string>{"platform", "platform/math", "platform/tween (planned)", "game",
                                               "game/level", "game/level/progress"}));
    EXPECT_EQ(entries[2].Line, 8);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "line 12 (sound/): expected \"built\" or \"planned\" after the folder, got \"soon\"",
                            "line 13 (odd/): indent of 7 spaces; expected two per level under the entry above"}));

    // The reader appends to the list it is given, so the two problems from above must go before
    // the next comparison.
    problems.clear();
    EXPECT_TRUE(ReadFolderMap(doc, "Missing", problems).empty());
    EXPECT_EQ(problems, (std::vector<std::string>{"no fenced block under the heading \"Missing\""}));
}

// The tree and the map differ in both directions: a planned folder that exists, two built ones
// that don't, and one on disk that the map leaves out.
TEST(RepositoryMap, CatchesEachDisagreementOnAFixtureTree) {
    TempFolder tree;
    ASSERT_FALSE(tree.Path().empty());
    // Creating game/level/progress also creates game and game/level; both are in the map, so only
    // progress/ is reported as unlisted.
    for (const char* folder : {"platform/math", "platform/tween", "game/level/progress", "app"})
        fs::create_directories(tree / folder);
    const std::string doc = "## Map\n```\n"
                            "platform/   built\n"
                            "  math/     built\n"
                            "  tween/    planned\n"
                            "  video/    built\n"
                            "game/       built\n"
                            "  level/    built\n"
                            "app/        built\n"
                            "docs/       built\n"
                            "```\n";
    std::vector<std::string> problems;
    const auto entries = ReadFolderMap(doc, "Map", problems);
    ASSERT_TRUE(problems.empty()) << Lines(problems);
    const std::vector<std::string> expected = {
        "map line 5: platform/tween/ is marked planned but the folder exists: mark it built",
        "map line 6: platform/video/ is marked built but there is no such folder",
        "map line 10: docs/ is marked built but there is no such folder",
        "map: the folder game/level/progress/ is not in the map",
    };
    EXPECT_EQ(MapDisagreements(tree.Path(), entries, "map"), expected);
}

// Holds both documents to the folders on disk, so adding, removing or renaming a folder under
// platform/, game/ or app/ means updating both maps.
TEST(RepositoryMap, TheDocsMapsAgreeWithTheFolders) {
    struct Map {
        const char* File;
        const char* Heading;
    };
    for (const Map& m : {Map{"README.md", "Map of the code"}, Map{"docs/ARCHITECTURE.md", "The shape"}}) {
        SCOPED_TRACE(m.File);
        const std::string text = ReadFile(RepositoryRoot() / m.File);
        // A failure here leaves the whole test, so the maps after this one are not looked at; the
        // EXPECT checks below let the loop go on.
        ASSERT_FALSE(text.empty());
        std::vector<std::string> problems;
        const auto entries = ReadFolderMap(text, m.Heading, problems);
        // A malformed entry is dropped from the map and its folder may then be reported below as
        // unlisted, so read these problems first.
        EXPECT_TRUE(problems.empty()) << Lines(problems);
        const auto disagreements = MapDisagreements(RepositoryRoot(), entries, m.File);
        EXPECT_TRUE(disagreements.empty()) << Lines(disagreements);
    }
}
