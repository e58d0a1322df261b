#pragma once
// Finds the file of a font family through the system's font configuration, so the game draws with whatever the
// machine has installed (Debian: fonts-dejavu-core) instead of a path fixed when it was built.

#include <string>

namespace platform {

class GlFontLookup {
public:
    GlFontLookup() = delete;

    // The family the game's text is drawn in when content names no font file.
    static constexpr const char* DefaultFamily = "DejaVu Sans";

    // The file of `family`; when the machine lacks it, the closest font it has, with one warning line naming both;
    // empty, with one error line, when it has none at all. Reads the font configuration afresh on every call.
    static std::string FindFile(const std::string& family = DefaultFamily);
};

}  // namespace platform
