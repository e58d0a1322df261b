#pragma once
// Finds the file of a font through the system's font configuration, so the game draws with whatever the machine
// has installed (Debian: fonts-dejavu-core) instead of a path fixed when it was built. Fonts are named as the
// configuration names them, "Family" or "Family:Style" ("DejaVu Sans:Bold", "DejaVu Sans:Bold Oblique").

#include <string>
#include <string_view>

namespace platform {

// A font file, and the styles that were asked for but that it lacks: those are drawn by emboldening or slanting
// the face it has.
struct GlFontFace {
    std::string File;            ///< empty: no font at all
    int Index = 0;               ///< face within a collection file
    bool MissingBold = false;    ///< bold was asked for; the file is lighter than semi-bold
    bool MissingItalic = false;  ///< italic was asked for; the file is upright
};

class GlFontLookup {
public:
    GlFontLookup() = delete;

    // The family the game's text is drawn in when content names no font.
    static constexpr const char* DefaultFamily = "DejaVu Sans";

    // The file of `family`; when the machine lacks it, the closest font it has, with one warning line naming both;
    // empty, with one error line, when it has none at all. Reads the font configuration afresh on every call.
    static std::string FindFile(const std::string& family = DefaultFamily);
    // The face of `name` ("Family:Style"; empty: DejaVu Sans) made bold or italic on top of its own style when
    // asked. Logs like FindFile when the family is missing.
    static GlFontFace FindFace(std::string_view name, bool bold = false, bool italic = false);
};

}  // namespace platform
