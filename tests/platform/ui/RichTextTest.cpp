// Rich text: bold, italic, colour and size runs, nesting, merged neighbours, and malformed tags that stay visible
// as text.

#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

RichTextRun Plain(std::string text) { return {std::move(text), false, false, {}}; }
RichTextRun Bold(std::string text) { return {std::move(text), true, false, {}}; }
RichTextRun Colored(std::string text, Color c, bool bold = false) { return {std::move(text), bold, true, c}; }
RichTextRun Italic(std::string text, bool bold = false) { return {std::move(text), bold, false, {}, true, 0.0f}; }
RichTextRun Sized(std::string text, float size, bool italic = false) {
    return {std::move(text), false, false, {}, italic, size};
}

std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        out += "[" + r.Text + (r.Bold ? " b" : "") + (r.Italic ? " i" : "");
        if (r.Size > 0) out += " s" + std::to_string(r.Size);
        if (r.HasColor)
            out += " c(" + std::to_string(r.Color.r) + "," + std::to_string(r.Color.g) + "," +
                   std::to_string(r.Color.b) + "," + std::to_string(r.Color.a) + ")";
        out += "]";
    }
    return out;
}

}  // namespace

TEST(RichText, ParsesTagsIntoStyledRuns) {
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    };
    const Case cases[] = {
        {"", {}},
        {"plain words", {Plain("plain words")}},
        {"a <b>bold</b> c", {Plain("a "), Bold("bold"), Plain(" c")}},
        {"<B>upper</B>", {Bold("upper")}},
        {"<color=#FF0000>red</color>", {Colored("red", red)}},
        {"<color=#00F>short</color>", {Colored("short", blue)}},
        {"<color=#00FF0080>half</color>", {Colored("half", Color::FromBytes(0, 255, 0, 128))}},
        {"<color=yellow>named</color>", {Colored("named", yellow)}},
        {"<color=\"#0000FF\">quoted</color>", {Colored("quoted", blue)}},
        // Nesting: the inner style adds to the outer one and the outer one resumes after it.
        {"<b>a<color=red>b</color>c</b>", {Bold("a"), Colored("b", red, true), Bold("c")}},
        {"<color=red>a<color=blue>b</color>c</color>", {Colored("a", red), Colored("b", blue), Colored("c", red)}},
        // Neighbours of equal style are one run; empty tag pairs leave nothing.
        {"<b>a</b><b>b</b><color=red></color>", {Bold("ab")}},
        {"<i>lean</i> <I>too</I>", {Italic("lean"), Plain(" "), Italic("too")}},
        {"<b><i>both</i></b>", {Italic("both", true)}},
        {"<size=30>big</size> <size='12.5'>small</size>", {Sized("big", 30), Plain(" "), Sized("small", 12.5f)}},
        // The innermost size wins and the outer one resumes; other styles carry through a size change.
        {"<size=30>a<size=10><i>b</i></size>c</size>", {Sized("a", 30), Sized("b", 10, true), Sized("c", 30)}},
        {"<i>a<i>b</i>c</i>", {Italic("abc")}},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.text);
        EXPECT_EQ(runs, c.runs) << c.text << " gave " << Describe(runs);
    }
}

TEST(RichText, MalformedTagsShowAsTheyWereWritten) {
    const Color red(1, 0, 0, 1);
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    };
    const Case cases[] = {
        {"<b>never closed", {Plain("<b>never closed")}},
        {"stray </b> close", {Plain("stray </b> close")}},
        {"<color=notacolour>x</color>", {Plain("<color=notacolour>x</color>")}},
        {"<color=>x</color>", {Plain("<color=>x</color>")}},
        {"a < b > c", {Plain("a < b > c")}},
        {"<>", {Plain("<>")}},
        {"<u>underlined</u>", {Plain("<u>underlined</u>")}},
        {"<size=0>x</size>", {Plain("<size=0>x</size>")}},
        {"<size=-4>x</size>", {Plain("<size=-4>x</size>")}},
        {"<size=12px>x</size>", {Plain("<size=12px>x</size>")}},
        {"<size=big>x</size>", {Plain("<size=big>x</size>")}},
        {"<size=9000>x</size>", {Plain("<size=9000>x</size>")}},
        {"<size>x</size>", {Plain("<size>x</size>")}},
        {"<sizes=12>x</size>", {Plain("<sizes=12>x</size>")}},
        {"stray </i> close", {Plain("stray </i> close")}},
        {"<i>x</b></i>", {Italic("x</b>")}},
        {"<<b>x</b>", {Plain("<"), Bold("x")}},
        {"a <b", {Plain("a <b")}},
        // Crossed tags: </b> does not close the innermost open tag, so it and its <b> stay text.
        {"<b><color=red>x</b></color>", {Plain("<b>"), Colored("x</b>", red)}},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.text);
        EXPECT_EQ(runs, c.runs) << c.text << " gave " << Describe(runs);
    }
}

TEST(RichText, PlainTextDropsOnlyUnderstoodTags) {
    EXPECT_EQ(RichText::PlainText("Level <b>3</b> of <color=#FFCC00>12</color>"), "Level 3 of 12");
    EXPECT_EQ(RichText::PlainText("1 < 2 and <b>unclosed"), "1 < 2 and <b>unclosed");
    EXPECT_EQ(RichText::PlainText("<size=40><i>Bölüm</i></size> İki"), "Bölüm İki");
}

TEST(RichText, ParsingIntoUsedRunsGivesWhatAFreshParseGives) {
    // The runs of one text are reused for the next (a typewriter parses at every letter): nothing of the old
    // text's styles or letters may survive.
    const char* texts[] = {
        "<b>long bold</b> then <color=red>red</color> and <size=30>big</size>",
        "short",
        "<i>a</i>b<color=#00FF0080>c</color>",
        "",
        "<b>x</b>",
        "plain again, longer than anything before it and with no tags at all",
    };
    std::vector<RichTextRun> reused;
    for (const char* text : texts) {
        RichText::Parse(text, reused);
        EXPECT_EQ(reused, RichText::Parse(text)) << text << " gave " << Describe(reused);
    }
}
