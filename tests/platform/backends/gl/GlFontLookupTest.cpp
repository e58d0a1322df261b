// The default text font comes from the machine's font configuration: DejaVu Sans where it is installed, the
// closest font with one warning where it is not, nothing with one error where the machine has no font at all.
// (Suite named FontLookup: it needs no GL context, so it runs outside the window label.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/backends/gl/GlFontLookup.h"
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using platform::GlFontLookup;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Points the font configuration at another file for the scope (it is read afresh on every lookup).
class FontConfigFile {
public:
    explicit FontConfigFile(const fs::path& file) {
        if (const char* old = std::getenv("FONTCONFIG_FILE")) _old = old;
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    ~FontConfigFile() {
        if (_old) setenv("FONTCONFIG_FILE", _old->c_str(), 1);
        else unsetenv("FONTCONFIG_FILE");
    }

private:
    std::optional<std::string> _old;
};

}  // namespace

TEST(FontLookup, FindsTheInstalledDejaVuSansWithoutAWord) {
    LogCapture capture;
    const std::string file = GlFontLookup::FindFile();
    EXPECT_EQ(fs::path(file).filename(), "DejaVuSans.ttf") << "install fonts-dejavu-core";
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(FontLookup, FacesAreFoundByFamilyAndStyleWithTheRunsStyleAdded) {
    struct Case {
        const char* name;
        bool bold, italic;
        const char* file;
        bool missingBold, missingItalic;   // drawn emboldened or slanted: the family has no such file
    };
    const Case cases[] = {
        {"", false, false, "DejaVuSans.ttf", false, false},
        {"DejaVu Sans", true, false, "DejaVuSans-Bold.ttf", false, false},
        {"DejaVu Sans", false, true, "DejaVuSans-Oblique.ttf", false, false},
        {"DejaVu Sans:Bold", false, false, "DejaVuSans-Bold.ttf", false, false},
        {"DejaVu Sans:Bold", false, true, "DejaVuSans-BoldOblique.ttf", false, false},
        {"DejaVu Sans:Oblique", true, false, "DejaVuSans-BoldOblique.ttf", false, false},
        {"DejaVu Sans:Book", false, false, "DejaVuSans.ttf", false, false},
        {"dejavu sans : bold", false, false, "DejaVuSans-Bold.ttf", false, false},
        // The maths face has no bold or italic file of its own.
        {"DejaVu Math TeX Gyre", true, true, "DejaVuMathTeXGyre.ttf", true, true},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        const platform::GlFontFace face = GlFontLookup::FindFace(c.name, c.bold, c.italic);
        const std::string what = std::string(c.name) + (c.bold ? " +bold" : "") + (c.italic ? " +italic" : "");
        EXPECT_EQ(fs::path(face.File).filename(), c.file) << what;
        EXPECT_EQ(face.MissingBold, c.missingBold) << what;
        EXPECT_EQ(face.MissingItalic, c.missingItalic) << what;
        EXPECT_TRUE(capture.Entries().empty()) << what;
    }
}

TEST(FontLookup, AMissingFamilyFallsBackToAnotherFontWithOneWarning) {
    LogCapture capture;
    const std::string file = GlFontLookup::FindFile("Tesmora No Such Family");
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "font 'Tesmora No Such Family' not found"));
    EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, file));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST(FontLookup, AMachineWithoutFontsGivesNoFileAndOneError) {
    tesmora::test::TempFolder folder;
    const fs::path config = folder / "fonts.conf";
    // A configuration that knows no font folder and keeps its cache here, away from the real one.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (folder / "cache").string()
                          << "</cachedir></fontconfig>\n";
    FontConfigFile scoped(config);
    LogCapture capture;
    EXPECT_EQ(GlFontLookup::FindFile(), "");
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Error, "no font found through fontconfig"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}
