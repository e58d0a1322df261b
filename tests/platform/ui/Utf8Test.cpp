// UTF-8 is read by code point: Turkish letters come out whole, and broken bytes each become one replacement
// character without swallowing the letters after them.

#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Utf8;

namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();) out.push_back(Utf8::Next(text, at));
    return out;
}

}  // namespace

TEST(Utf8, ReadsEachCodePointAndReplacesEachBrokenByte) {
    constexpr char32_t R = Utf8::Replacement;
    struct Case {
        std::string text;
        std::vector<char32_t> codePoints;
    };
    const Case cases[] = {
        {"", {}},
        {"Ab", {U'A', U'b'}},
        {"İğüşöçı", {0x130, 0x11F, 0xFC, 0x15F, 0xF6, 0xE7, 0x131}},
        {"\xE2\x82\xAC", {0x20AC}},                 // three bytes: the euro sign
        {"\xF0\x9F\x99\x82", {0x1F642}},            // four bytes
        {"a\x80" "b", {U'a', R, U'b'}},             // a stray continuation byte
        {"\xC4", {R}},                              // cut short at the end
        {"\xC4" "b", {R, U'b'}},                    // cut short by a plain letter
        {"\xC0\xAF", {R, R}},                       // an overlong '/'
        {"\xED\xA0\x80", {R, R, R}},                // a surrogate half
        {"\xF4\x90\x80\x80", {R, R, R, R}},         // past U+10FFFF
        {"\xFF" "x", {R, U'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.codePoints) << c.text;
}

TEST(Utf8, WritesWhatItReadsAndReplacesWhatIsNoCodePoint) {
    // Every length of sequence round-trips; surrogates and values past the last code point are written as U+FFFD.
    for (char32_t c : {char32_t{0x41}, char32_t{0xE7}, char32_t{0x131}, char32_t{0x20AC}, char32_t{0x1F642}, char32_t{0x10FFFF}}) {
        std::string text;
        Utf8::Append(text, c);
        EXPECT_EQ(Decode(text), std::vector<char32_t>{c}) << static_cast<uint32_t>(c);
    }
    for (char32_t c : {char32_t{0xD800}, char32_t{0x110000}}) {
        std::string text;
        Utf8::Append(text, c);
        EXPECT_EQ(text, "\xEF\xBF\xBD") << static_cast<uint32_t>(c);
    }
}
