// Text layout with a font of round numbers (FakeGlyphMeasurer: letters 10 wide at size 20, bold 12; ascent 16,
// 25 between lines): where lines wrap, how mixed sizes share a baseline, where alignment puts lines, and that
// every letter of a UTF-8 text is one glyph.

#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Utf8.h"
#include "tests/platform/ui/FakeGlyphMeasurer.h"

using namespace platform;
using tesmora::test::FakeGlyphMeasurer;

namespace {

TextLayoutSettings Settings(float width, float height = 100.0f) {
    TextLayoutSettings s;
    s.PixelSize = 20;
    s.Width = width;
    s.Height = height;
    return s;
}

// Each line's words as the eye reads them: a gap wider than the glyph before it is one space.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.Lines()) {
        std::string text;
        for (uint32_t i = line.FirstGlyph; i < line.FirstGlyph + line.GlyphCount; ++i) {
            const LaidGlyph& g = layout.Glyphs()[i];
            if (i > line.FirstGlyph) {
                const LaidGlyph& p = layout.Glyphs()[i - 1];
                if (g.X > p.X + FakeGlyphMeasurer::AdvanceOf(layout.Faces()[p.Face]) + 0.5f) text += ' ';
            }
            Utf8::Append(text, g.CodePoint);
        }
        lines.push_back(text);
    }
    return lines;
}

TextLayout Lay(const std::string& rich, const TextLayoutSettings& settings, FakeGlyphMeasurer& measurer) {
    TextLayout layout;
    layout.Build(RichText::Parse(rich), settings, measurer);
    return layout;
}

}  // namespace

TEST(TextLayout, WrapsAtTheLastSpaceThatKeepsTheLineInsideTheRect) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // "one two" is 7 letters of 10: it fits 75 and exactly 70, not 69.
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        // No width: one line however long.
        {"one two three", 0, {"one two three"}},
        {"a\nb c", 1000, {"a", "b c"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        // A word wider than the rect stays whole on its own line.
        {"tremendous a", 50, {"tremendous", "a"}},
        // Several spaces at a wrap vanish with it.
        {"ab   cd", 40, {"ab", "cd"}},
        // Style changes inside a word do not break it.
        {"ab<b>cd</b>ef gh", 70, {"abcdef", "gh"}},
    };
    for (const Case& c : cases) {
        FakeGlyphMeasurer measurer;
        const TextLayout layout = Lay(c.text, Settings(c.width), measurer);
        EXPECT_EQ(LineTexts(layout), c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextLayout, SpacesCountOnlyBetweenWordsOfALine) {
    FakeGlyphMeasurer measurer;
    // A wrapped line starts at the rect's edge, not after the swallowed spaces.
    TextLayout wrapped = Lay("ab   cd", Settings(40), measurer);
    ASSERT_EQ(wrapped.Lines().size(), 2u);
    EXPECT_EQ(wrapped.Glyphs()[2].X, 0.0f);
    // Spaces that open a paragraph indent it; spaces that end a line do not widen it (right alignment would
    // otherwise leave a hole).
    TextLayout indented = Lay("  ab  ", Settings(1000), measurer);
    ASSERT_EQ(indented.Glyphs().size(), 2u);
    EXPECT_EQ(indented.Glyphs()[0].X, 20.0f);
    EXPECT_EQ(indented.Lines()[0].Width, 40.0f);
}

TEST(TextLayout, ALineStartsLateEnoughForItsFirstLetterToStayInTheRect) {
    FakeGlyphMeasurer measurer;
    // A "j" reaches 2 left of its pen at size 20: first on a line (also after a wrap) it starts at 2, and the line
    // is 2 wider; inside a line, or after indenting spaces, it keeps its place.
    const TextLayout layout = Lay("jab jo", Settings(45), measurer);
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Glyphs()[0].X, 2.0f);
    EXPECT_EQ(layout.Lines()[0].Width, 32.0f);
    EXPECT_EQ(layout.Glyphs()[3].X, 2.0f);
    EXPECT_EQ(Lay("aj", Settings(100), measurer).Glyphs()[1].X, 10.0f);
    EXPECT_EQ(Lay(" j", Settings(100), measurer).Glyphs()[0].X, 10.0f);
}

TEST(TextLayout, GlyphsOfEverySizeOnALineShareOneBaseline) {
    FakeGlyphMeasurer measurer;
    // Top-aligned in a rect 100 high. The 40-unit "B" has the tallest ascent (32), so the first baseline is 32
    // below the top; its line is 32 + 18 (its share below the baseline) = 50 high, and the second line's 20-unit
    // "d" sits its own ascent (16) below that: 100 - 50 - 16 = 34.
    const TextLayout layout = Lay("a<size=40>B</size>c\nd", Settings(1000), measurer);
    ASSERT_EQ(layout.Glyphs().size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layout.Glyphs()[i].Baseline, 68.0f) << "glyph " << i;
    EXPECT_EQ(layout.Glyphs()[3].Baseline, 34.0f);
    EXPECT_EQ(layout.Lines()[0].Height, 50.0f);
    // The big letter also advances like its size: 'c' starts after 10 + 20.
    EXPECT_EQ(layout.Glyphs()[2].X, 30.0f);
    ASSERT_EQ(layout.Faces().size(), 2u);
    EXPECT_EQ(layout.Faces()[layout.Glyphs()[1].Face].PixelSize, 40);
}

TEST(TextLayout, SizeTagsScaleWithTheCanvas) {
    FakeGlyphMeasurer measurer;
    TextLayoutSettings s = Settings(1000);
    s.PixelSize = 40;            // a 20-unit label on a canvas drawn at two pixels per unit
    s.UnitsPerCanvasUnit = 2.0f;
    const TextLayout layout = Lay("a<size=30>b</size>", s, measurer);
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    EXPECT_EQ(layout.Faces()[layout.Glyphs()[0].Face].PixelSize, 40);
    EXPECT_EQ(layout.Faces()[layout.Glyphs()[1].Face].PixelSize, 60);
}

TEST(TextLayout, RunsKeepTheirFacesAndColours) {
    FakeGlyphMeasurer measurer;
    const Color half(1, 0, 0, 128.0f / 255.0f);
    const TextLayout layout = Lay("<b>ab</b><i>c</i><color=#FF000080>d</color>", Settings(1000), measurer);
    ASSERT_EQ(layout.Glyphs().size(), 4u);
    const auto& g = layout.Glyphs();
    // Bold letters are 12 wide, the others 10.
    EXPECT_EQ(g[1].X, 12.0f);
    EXPECT_EQ(g[2].X, 24.0f);
    EXPECT_EQ(g[3].X, 34.0f);
    EXPECT_TRUE(layout.Faces()[g[0].Face].Bold);
    EXPECT_FALSE(layout.Faces()[g[0].Face].Italic);
    EXPECT_TRUE(layout.Faces()[g[2].Face].Italic);
    EXPECT_FALSE(layout.Faces()[g[3].Face].Bold);
    // The colour run and the plain italic one are different runs but one face each: faces are shared.
    EXPECT_EQ(layout.Faces().size(), 3u);
    const LaidRunPaint& paint = layout.RunPaints()[g[3].Run];
    EXPECT_TRUE(paint.HasColor);
    EXPECT_EQ(paint.Color, half);
    EXPECT_FALSE(layout.RunPaints()[g[0].Run].HasColor);
}

TEST(TextLayout, KerningAppliesWithinOneFaceOnly) {
    FakeGlyphMeasurer measurer;
    // "AV" kerns by 2 at size 20; a bold "V" is another face, so the pair is not kerned.
    EXPECT_EQ(Lay("AV", Settings(1000), measurer).Glyphs()[1].X, 8.0f);
    EXPECT_EQ(Lay("A<color=red>V</color>", Settings(1000), measurer).Glyphs()[1].X, 8.0f);
    EXPECT_EQ(Lay("A<b>V</b>", Settings(1000), measurer).Glyphs()[1].X, 10.0f);
}

TEST(TextLayout, EveryLetterOfUtf8TextIsOneGlyph) {
    FakeGlyphMeasurer measurer;
    // Seven Turkish letters are fourteen bytes; each is one glyph with its own code point.
    const TextLayout layout = Lay("İğüşöçı", Settings(1000), measurer);
    const std::vector<char32_t> expected = {0x130, 0x11F, 0xFC, 0x15F, 0xF6, 0xE7, 0x131};
    ASSERT_EQ(layout.Glyphs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.Glyphs()[i].CodePoint, expected[i]) << i;
        EXPECT_EQ(layout.Glyphs()[i].X, 10.0f * static_cast<float>(i)) << i;
    }
}

TEST(TextLayout, TheFontNameReachesTheMeasurer) {
    FakeGlyphMeasurer measurer;
    TextLayoutSettings s = Settings(1000);
    s.Font = "DejaVu Sans:Bold";
    Lay("x <b>y</b>", s, measurer);
    ASSERT_EQ(measurer.Fonts.size(), 2u);   // one question per face
    for (const std::string& font : measurer.Fonts) EXPECT_EQ(font, "DejaVu Sans:Bold");
}

TEST(TextLayout, EmptyTextHasNoLinesAndBlankLinesKeepTheirHeight) {
    FakeGlyphMeasurer measurer;
    const TextLayout empty = Lay("", Settings(100), measurer);
    EXPECT_TRUE(empty.Lines().empty());
    EXPECT_EQ(empty.BlockHeight(), 0.0f);
    // A line break alone makes two empty lines of the label's face: 2 x 25.
    const TextLayout breaks = Lay("\n", Settings(100), measurer);
    EXPECT_TRUE(breaks.Glyphs().empty());
    EXPECT_EQ(breaks.Lines().size(), 2u);
    EXPECT_EQ(breaks.BlockHeight(), 50.0f);
}

TEST(TextLayout, RebuildingKeepsNothingOfTheOldText) {
    FakeGlyphMeasurer measurer;
    TextLayout layout;
    layout.Build(RichText::Parse("<b>long bold words</b>\nsecond"), Settings(1000), measurer);
    layout.Build(RichText::Parse("ok"), Settings(1000), measurer);
    EXPECT_EQ(LineTexts(layout), std::vector<std::string>{"ok"});
    ASSERT_EQ(layout.Faces().size(), 1u);
    EXPECT_FALSE(layout.Faces()[0].Bold);
    EXPECT_EQ(layout.RunPaints().size(), 1u);
}
