#include "game/core/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

using namespace GameEngine;

TEST(StringExtensions, IsNullOrWhiteSpace) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, true},
        {"", true},
        {" \t\r\n\v\f", true},
        {"\xC2\xA0", true},                   // no-break space
        {"\xE2\x80\x83 \xE3\x80\x80", true},  // em space, space, ideographic space
        {"a", false},
        {"  x  ", false},
        {"\xC2", false},                      // truncated sequence is text, not space
        {"\xC0\xA0", false},                  // overlong form of a space is not a space
        {"\xC3\xA9", false},                  // e acute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(StringExtensions::IsNullOrWhiteSpace(c.text), c.expected);
    }
    EXPECT_FALSE(StringExtensions::IsNullOrWhiteSpace(std::string("\0x", 2)));   // an embedded NUL is not space
}
