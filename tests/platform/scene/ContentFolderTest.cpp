// Where a run finds its content when the command line names none: the installed folder beside the executable
// first, the source tree's only for the executable in its own build folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/ContentFolder.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using platform::ContentFolder;

namespace {

// prefix/bin (the executable), prefix/share/tesmora/content (installed), build/ (its build folder), source/content.
struct Layout {
    tesmora::test::TempFolder Root;
    fs::path Bin = Root / "prefix" / "bin";
    fs::path Installed = Root / "prefix" / "share" / "tesmora" / "content";
    fs::path Build = Root / "build";
    fs::path Source = Root / "source" / "content";
    const fs::path Relative = "../share/tesmora/content";
    Layout() {
        fs::create_directories(Bin);
        fs::create_directories(Build);
        fs::create_directories(Source);
    }
};

}  // namespace

TEST(ContentFolder, InstalledContentBesideTheExecutableWinsEvenInTheBuildFolder) {
    Layout l;
    fs::create_directories(l.Installed);
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Bin, l.Relative, l.Build, l.Source), l.Installed);
    // A build folder laid out like a prefix still prefers what sits beside the executable.
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Bin, l.Relative, l.Bin, l.Source), l.Installed);
}

TEST(ContentFolder, TheSourceTreeIsUsedOnlyByTheExecutableInItsBuildFolder) {
    Layout l;
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Build, l.Relative, l.Build, l.Source), l.Source);
    // The same path spelled another way is the same folder.
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Build / "." , l.Relative, l.Build, l.Source), l.Source);
}

TEST(ContentFolder, AnInstalledExecutableWithoutItsContentNeverFallsBackToTheSourceTree) {
    Layout l;
    // The copy in prefix/bin was built in build/: with its content gone, it names where the content should be.
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Bin, l.Relative, l.Build, l.Source), l.Installed);
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Bin, l.Relative, {}, l.Source), l.Installed);
}

TEST(ContentFolder, ABuildFolderWithoutSourceContentNamesTheInstalledPlace) {
    Layout l;
    fs::remove_all(l.Source);
    EXPECT_EQ(ContentFolder::DefaultRoot(l.Build, l.Relative, l.Build, l.Source),
              (l.Build / l.Relative).lexically_normal());
}
