/*
 * Splits a "Family:Style" name, asks fontconfig for the nearest installed face and reports its
 * file, its index and which of bold and italic the file lacks. Fontconfig answers with a
 * substitute when the family is absent, so the family names of the match are compared with the
 * wanted one afterwards to decide on a warning. Each lookup loads its own configuration and
 * destroys it before returning, and results are copied out of the fontconfig patterns first.
 */
#include "platform/backends/gl/GlFontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstring>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Copies the text, since the pattern owns the original. Empty when the property has no n-th value,
// which is how the loop over family names finds its end.
std::string PatternString(FcPattern* pattern, const char* property, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, property, n, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// The fallback also decides how a silent font is judged: one that states no weight is taken as
// regular, so it counts as lacking bold.
int PatternInteger(FcPattern* pattern, const char* property, int fallback) {
    int value = fallback;
    return FcPatternGetInteger(pattern, property, 0, &value) == FcResultMatch ? value : fallback;
}

// Letter case folded by ASCII only: a Turkish process locale must not make "I" and "i" differ.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// What a style name asks for. Words beyond weight and slant ("Condensed", "Light") are kept for the
// configuration to match by name.
struct StyleWords {
    bool Bold = false;
    bool Italic = false;
    bool Other = false;
};

// Splits at spaces and commas: "Condensed Bold Oblique" sets all three flags, while "Regular" sets
// none. The empty word between a comma and a following space is skipped.
StyleWords ReadStyle(std::string_view style) {
    StyleWords words;
    size_t at = 0;
    while (at < style.size()) {
        size_t end = style.find_first_of(" ,", at);
        if (end == std::string_view::npos) end = style.size();
        const std::string_view word = style.substr(at, end - at);
        if (SameName(word, "bold")) words.Bold = true;
        else if (SameName(word, "italic") || SameName(word, "oblique")) words.Italic = true;
        else if (!word.empty() && !SameName(word, "regular") && !SameName(word, "book") && !SameName(word, "normal") &&
                 !SameName(word, "roman"))
            words.Other = true;
        at = end + 1;
    }
    return words;
}

}  // namespace

// The flags add to the style in the name and cannot take it away: "DejaVu Sans:Bold" with italic
// asked for becomes bold italic.
GlFontFace GlFontLookup::FindFace(std::string_view name, bool bold, bool italic) {
    const size_t colon = name.find(':');
    // Without a colon the whole name is the family; ":Bold" leaves it empty and so means the
    // default family in bold.
    std::string family(Trimmed(name.substr(0, colon)));
    const std::string_view style = colon == std::string_view::npos ? std::string_view{} : Trimmed(name.substr(colon + 1));
    if (family.empty()) family = DefaultFamily;
    const StyleWords words = ReadStyle(style);
    bold = bold || words.Bold;
    italic = italic || words.Italic;

    GlFontFace face;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        Log::Error("Renderer: the font configuration cannot be read; text is not drawn");
        return face;
    }
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The style is a view with no terminator of its own, so it is copied before going to a C
    // function. It is passed on just when it holds a word that weight and slant cannot express.
    const std::string styleName(style);
    if (words.Other) FcPatternAddString(wanted, FC_STYLE, reinterpret_cast<const FcChar8*>(styleName.c_str()));
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // such as aliases, and the second fills in the properties still left open.
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    // Returns a pattern of its own, destroyed below apart from the wanted one.
    FcPattern* match = FcFontMatch(config, wanted, &result);
    std::string found;
    bool familyFound = false;
    if (match != nullptr) {
        face.File = PatternString(match, FC_FILE);
        face.Index = PatternInteger(match, FC_INDEX, 0);
        // The configuration may already have marked a face for emboldening or shearing (and then reports the
        // style as asked): that counts as missing too, since the file itself is drawn as it is.
        FcBool embolden = FcFalse;
        FcMatrix* shear = nullptr;
        const bool synthesisedBold = FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
        const bool synthesisedSlant = FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch && shear &&
                                      shear->xy != 0.0;
        // Semi-bold is heavy enough to pass for bold, so it is not emboldened further; a medium
        // face is below the limit and counts as lacking it.
        face.MissingBold = bold && (synthesisedBold || PatternInteger(match, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD);
        face.MissingItalic =
            italic && (synthesisedSlant || PatternInteger(match, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN);
        // The first family name is the one shown in the warning, whichever names are compared
        // below.
        found = PatternString(match, FC_FAMILY);
        // A font can carry several family names ("DejaVu Sans", "DejaVu Sans Condensed"): any of them counts.
        for (int n = 0; !familyFound; ++n) {
            const std::string other = PatternString(match, FC_FAMILY, n);
            if (other.empty()) break;
            familyFound = SameName(other, family);
        }
        // The file, index and names have been copied by now, so nothing still points into the
        // pattern.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    FcConfigDestroy(config);

    if (face.File.empty()) {
        Log::Error("Renderer: no font found through fontconfig (expected '" + family +
                   "', Debian package fonts-dejavu-core); text is not drawn");
    } else if (!familyFound) {
        // The package is suggested just for the default family, as it would not supply another
        // one.
        const std::string package = family == DefaultFamily ? " (Debian package fonts-dejavu-core)" : "";
        Log::Warning("Renderer: font '" + family + "' not found through fontconfig" + package +
                     "; drawing text with '" + found + "' from " + face.File);
    }
    return face;
}

// The text goes through the same parsing, so a style after a colon is honoured here too; what the
// face lacks is not passed on.
std::string GlFontLookup::FindFile(const std::string& family) { return FindFace(family).File; }

}  // namespace platform
