/*
 * Tells whether a text is missing, empty or made only of white space, reading it as UTF-8. The
 * pointer overload handles nullptr and passes the rest to the view overload, which decodes one
 * code point at a time and stops at the first that is malformed or not white space.
 */
#include "game/core/StringExtensions.h"

#include <cstdint>

namespace GameEngine {
namespace {

bool IsWhiteSpaceCodePoint(uint32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Decodes the UTF-8 sequence at text[i] and advances i; false for a malformed, overlong or truncated one.
bool NextCodePoint(std::string_view text, size_t& i, uint32_t& out) {
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    uint8_t lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    uint32_t c = lead;
    if (lead >= 0x80) {
        if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07;
        else return false;
    }
    // The lead byte itself counts, so a sequence with two continuation bytes needs three bytes
    // left from i.
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms: C0 A0 decodes to 0x20, below the 0x80 minimum for two bytes, so it
    // cannot pass as a space.
    if (c < kSmallest[extra]) return false;
    i += 1 + extra;
    out = c;
    return true;
}

}  // namespace

bool StringExtensions::IsNullOrWhiteSpace(const char* text) {
    return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}

bool StringExtensions::IsNullOrWhiteSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = 0;
        if (!NextCodePoint(text, i, c) || !IsWhiteSpaceCodePoint(c)) return false;
    }
    return true;
}

}  // namespace GameEngine
