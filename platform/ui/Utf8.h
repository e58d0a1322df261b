#pragma once
// Reads (and writes) UTF-8 one code point at a time, so text is measured and drawn by letters, never by bytes: a Turkish "ğ" is
// two bytes and one glyph. A byte that does not start a well-formed sequence (a stray continuation, an overlong or
// cut-short form, a surrogate) reads as U+FFFD and is skipped alone, so the rest of the text still shows.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t Replacement = 0xFFFD;

    // The code point that starts at `at`, moving `at` past it; `at` must be before the end.
    static constexpr char32_t Next(std::string_view text, size_t& at) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        if (lead < 0x80) {
            ++at;
            return lead;
        }
        int length = 0;
        char32_t c = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07, least = 0x10000;
        if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
            ++at;
            return Replacement;
        }
        for (int i = 1; i < length; ++i) {
            const unsigned char next = byte(at + static_cast<size_t>(i));
            if ((next & 0xC0) != 0x80) {
                ++at;
                return Replacement;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            ++at;
            return Replacement;
        }
        at += static_cast<size_t>(length);
        return c;
    }

    // Appends `c` in UTF-8; a surrogate or a value past U+10FFFF is written as U+FFFD.
    static void Append(std::string& out, char32_t c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = Replacement;
        const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
};

}  // namespace platform
