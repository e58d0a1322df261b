// Dynamic values in a localized text: only placeholders with a value are replaced; everything else a
// translator wrote stays, where a formatting library would throw and blank the text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/localization/TermFormat.h"

TEST(TermFormat, ReplacesOnlyThePlaceholdersThatHaveAValue) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    const Case cases[] = {
        {"Room {0}", {"Lava Pool"}, "Room Lava Pool"},
        {"{0} / {1}", {"a", "b"}, "a / b"},
        {"{1} before {0}, {0} again", {"x", "y"}, "y before x, x again"},
        {"Room {1}", {"one value"}, "Room {1}"},                 // no value 1: left as written
        {"Room {0", {"x"}, "Room {0"},                           // a stray brace
        {"Room }0{", {"x"}, "Room }0{"},
        {"{}", {"x"}, "{}"},                                     // no index
        {"{x}", {"x"}, "{x}"},
        {"{{0}}", {"x"}, "{x}"},                                 // the inner placeholder still counts
        {"{ 0}", {"x"}, "{ 0}"},
        {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},   // too long to be an index
        {"Oda {0}: {0}", {"Çukurun Öte Yanı"}, "Oda Çukurun Öte Yanı: Çukurun Öte Yanı"},
        {"{0}{0}", {"{0}"}, "{0}{0}"},                           // a value is never read as a placeholder
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GameEngine::FormatTermText(c.text, c.values), c.expected) << c.text;
}

TEST(TermFormat, WithoutValuesTheTextStandsAsWritten) {
    EXPECT_EQ(GameEngine::FormatTermText("Room {0} {", {}), "Room {0} {");
}
