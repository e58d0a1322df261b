// The shared checked reader: one line per problem in one shape, a number beyond a double's range refused like bad
// syntax, and typed reads that leave the value alone when they refuse it.

#include "platform/scene/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/Log.h"

using namespace platform;
using Need = JsonReader::Need;

TEST(JsonReader, BadTextGivesNoneAndOneLineWithLineAndColumn) {
    struct Case {
        const char* Text;
        const char* Line;
    };
    const Case cases[] = {
        {"{\n  \"a\": ,\n}",
         "f.json: malformed JSON at line 2, column 8: syntax error while parsing value - unexpected ','; expected '[', "
         "'{', or a literal; nothing loaded"},
        // Beyond a double either way: the library reports these apart from syntax (and by throwing when asked to).
        {"{\"a\": 1e400}",
         "f.json: malformed JSON at line 1, column 11: number overflow parsing '1e400'; nothing loaded"},
        {"[1,\n-2e999]",
         "f.json: malformed JSON at line 2, column 6: number overflow parsing '-2e999'; nothing loaded"},
        {"", "f.json: malformed JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal; nothing loaded"},
        {"[1, 2]", "f.json: expected an object, got [1,2]; nothing loaded"},
        // The library keeps the last of two equal keys; an author who wrote both meant something else.
        {R"({"a": 1, "a": 2})",
         "f.json: refused JSON: the key \"a\" appears twice in the top object (expected each key once); "
         "nothing loaded"},
        {R"({"rooms": [{"id": 1}, {"id": 2, "b": {"x": 0, "id": 3, "x": 1}}]})",
         "f.json: refused JSON: the key \"x\" appears twice in the object at rooms[1].b (expected each key once); "
         "nothing loaded"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        JsonReader r("f.json", &errors);
        EXPECT_FALSE(r.ParseObject(c.Text, "an object", "nothing loaded")) << c.Text;
        EXPECT_EQ(errors, std::vector<std::string>{c.Line}) << c.Text;
        EXPECT_EQ(r.ErrorCount(), 1);
    }
    std::vector<std::string> errors;
    JsonReader r("f.json", &errors);
    // The largest doubles still read; the keys keep the author's order.
    auto json = r.ParseObject(R"({"z": 1.7e308, "a": -1.7e308})", "an object");
    ASSERT_TRUE(json);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(json->begin().key(), "z");
}

// Tens of thousands of levels would overflow the stack in any recursive walk of the value (copy, print, decode):
// the reader refuses them while the parser, which keeps its own stack, is still safe.
TEST(JsonReader, NestingBeyondTheLimitIsRefusedAndTheLimitItselfReads) {
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string deepest = "{\"a\": " + nested(MaxContentJsonDepth - 1) + "}";
    std::vector<std::string> errors;
    JsonReader r("f.json", &errors);
    EXPECT_TRUE(r.ParseObject(deepest, "an object"));
    EXPECT_TRUE(errors.empty());
    for (std::size_t depth : {MaxContentJsonDepth + 1, std::size_t{65000}}) {
        std::vector<std::string> lines;
        JsonReader deep("f.json", &lines);
        EXPECT_FALSE(deep.Parse(nested(depth), "nothing loaded"));
        EXPECT_EQ(lines, std::vector<std::string>{"f.json: refused JSON: nesting deeper than 256 levels (expected at "
                                                  "most 256); nothing loaded"});
    }
}

// The "got ..." of an error shows the start of a value, and only that much of it is visited: a value too deep to
// print whole (built by hand, past the reader's limit) is still described.
TEST(JsonReader, DescribeShowsTheStartOfAnyValueWithoutPrintingItWhole) {
    EXPECT_EQ(DescribeJson(ContentJson::parse(R"({"a": [1, "x"], "b": null})")), R"({"a":[1,"x"],"b":null})");
    EXPECT_EQ(DescribeJson(ContentJson(std::string(100, 'z'))), "\"" + std::string(44, 'z') + "...");
    ContentJson deep = ContentJson::array();
    for (int i = 0; i < 100000; ++i) deep = ContentJson::array({std::move(deep)});
    EXPECT_EQ(DescribeJson(deep), std::string(45, '[') + "...");
    ContentJson wide = ContentJson::array();
    for (int i = 0; i < 30; ++i) wide.push_back(i);
    // Cut where printing the whole value and cutting it would: the same 45 characters.
    EXPECT_EQ(DescribeJson(wide), wide.dump().substr(0, 45) + "...");
}

TEST(JsonReader, TypedReadsReportTheFullPathAndKeepTheValueTheyRefuse) {
    const ContentJson entry = ContentJson::parse(R"({"text": 3, "name": "", "flag": "yes", "number": "1",
        "count": 11, "huge": 18446744073709551615, "list": {}, "object": [], "extra": 1})");
    std::vector<std::string> errors;
    JsonReader r("f.json", &errors);
    std::string text = "kept";
    bool flag = true;
    float number = 2.5f;
    std::int64_t whole = 7;
    EXPECT_FALSE(r.Text(entry, "a[0]", "text", text));
    EXPECT_FALSE(r.Name(entry, "a[0]", "name", text));
    EXPECT_FALSE(r.Flag(entry, "a[0]", "flag", flag, Need::Optional, "keeping true"));
    EXPECT_FALSE(r.Number(entry, "a[0]", "number", number));
    EXPECT_FALSE(r.Whole(entry, "a[0]", "count", whole, 0, 10));
    // An unsigned value past the signed range must not wrap into 0..10.
    EXPECT_FALSE(r.Whole(entry, "a[0]", "huge", whole, 0, 10));
    EXPECT_EQ(r.List(entry, "a[0]", "list"), nullptr);
    EXPECT_EQ(r.Object(entry, "a[0]", "object"), nullptr);
    EXPECT_FALSE(r.Text(entry, "", "missing", text, Need::Required));
    EXPECT_TRUE(r.Text(entry, "", "missing", text)) << "an optional member may be absent";
    EXPECT_FALSE(r.OnlyKeys(entry, "a[0]", {"text", "name", "flag", "number", "count", "huge", "list", "object"}));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 2.5f);
    EXPECT_EQ(whole, 7);
    const std::vector<std::string> expected = {
        "f.json: a[0].text: expected a text, got 3",
        "f.json: a[0].name: expected a non-empty name, got \"\"",
        "f.json: a[0].flag: expected true or false, got \"yes\"; keeping true",
        "f.json: a[0].number: expected a number, got \"1\"",
        "f.json: a[0].count: expected a whole number from 0 to 10, got 11",
        "f.json: a[0].huge: expected a whole number from 0 to 10, got 18446744073709551615",
        "f.json: a[0].list: expected a list, got {}",
        "f.json: a[0].object: expected an object, got []",
        "f.json: missing: expected a text, got nothing",
        "f.json: a[0].extra: expected one of the fields text, name, flag, number, count, huge, list, object, got "
        "\"extra\"",
    };
    EXPECT_EQ(errors, expected);
}

TEST(JsonReader, FittingValuesAreReadAndWithoutAListTheLinesAreLogged) {
    const ContentJson entry = ContentJson::parse(R"({"text": "t", "flag": false, "number": 3, "count": -4})");
    LogCapture log;
    JsonReader r("f.json", nullptr);
    std::string text;
    bool flag = true;
    float number = 0.0f;
    std::int64_t whole = 0;
    EXPECT_TRUE(r.Text(entry, "", "text", text) && r.Flag(entry, "", "flag", flag) &&
                r.Number(entry, "", "number", number) && r.Whole(entry, "", "count", whole, -5, 5));
    EXPECT_EQ(text, "t");
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 3.0f);
    EXPECT_EQ(whole, -4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    r.Expected("x", "a thing", ContentJson(1), "skipped");
    EXPECT_TRUE(log.Has(LogLevel::Error, "f.json: x: expected a thing, got 1; skipped"));
}
