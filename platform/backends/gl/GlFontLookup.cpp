#include "platform/backends/gl/GlFontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

#include "platform/log/Log.h"

namespace platform {

namespace {

std::string PatternString(FcPattern* pattern, const char* property) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::string GlFontLookup::FindFile(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        Log::Error("Renderer: the font configuration cannot be read; text is not drawn");
        return {};
    }
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    std::string file, found;
    if (match != nullptr) {
        file = PatternString(match, FC_FILE);
        found = PatternString(match, FC_FAMILY);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    FcConfigDestroy(config);

    if (file.empty()) {
        Log::Error("Renderer: no font found through fontconfig (expected '" + family +
                   "', Debian package fonts-dejavu-core); text is not drawn");
    } else if (found != family) {
        const std::string package = family == DefaultFamily ? " (Debian package fonts-dejavu-core)" : "";
        Log::Warning("Renderer: font '" + family + "' not found through fontconfig" + package +
                     "; drawing text with '" + found + "' from " + file);
    }
    return file;
}

}  // namespace platform
