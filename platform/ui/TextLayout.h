#pragma once
// Lays styled runs out as glyphs on lines: each run in its face (the label's font, its size, bold and italic),
// lines broken at '\n' and, when the rect has a width, at the last space that keeps the line inside it (a word
// wider than the rect stays whole and sticks out). A line whose first letter reaches left of its pen starts that
// much later, so its ink stays inside the rect. Glyphs of all sizes on a line share one baseline, which sits
// below the line's tallest ascent. Each line is aligned on its own; the block of lines is placed in the rect's
// height. Knows nothing of how glyphs are drawn: a GlyphMeasurer answers for the font.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/GlyphMeasurer.h"
#include "platform/ui/RichText.h"

namespace platform {

struct TextLayoutSettings {
    std::string_view Font;            ///< the label's font name, handed to the measurer
    int PixelSize = 14;               ///< the label's own size in layout units
    float UnitsPerCanvasUnit = 1.0f;  ///< turns <size=N> (canvas units) into layout units
    float Width = 0.0f;               ///< rect width; lines wrap at spaces when it is positive
    float Height = 0.0f;              ///< rect height
    float HorizontalAlign = 0.0f;     ///< 0 left, 0.5 centred, 1 right
    float VerticalAlign = 1.0f;       ///< 0 bottom, 0.5 middle, 1 top
};

struct LaidGlyph {
    char32_t CodePoint = 0;
    float X = 0.0f;          ///< pen position, layout units from the rect's left edge
    float Baseline = 0.0f;   ///< layout units from the rect's bottom edge, up; a whole number
    uint16_t Face = 0;       ///< index into TextLayout::Faces
    uint16_t Run = 0;        ///< index of the run it came from (its colour)
};

struct LaidLine {
    float Left = 0.0f;       ///< where the line starts after alignment
    float Width = 0.0f;      ///< from the first glyph's ink (or pen) to the last glyph's advance; trailing spaces out
    float Baseline = 0.0f;
    float Ascent = 0.0f;     ///< the tallest face's ascent on the line
    float Height = 0.0f;     ///< ascent plus the deepest share below the baseline (descent and line gap)
    uint32_t FirstGlyph = 0;
    uint32_t GlyphCount = 0;
};

// How a run's glyphs are coloured: its tag colour, or the label's.
struct LaidRunPaint {
    bool HasColor = false;
    platform::Color Color;
};

class TextLayout {
public:
    // Replaces the layout; keeps the vectors' capacity, so laying out text of a size seen before allocates nothing.
    void Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, GlyphMeasurer& measurer);

    // Glyphs that leave ink, in text order (spaces and line breaks move the pen but are not listed).
    const std::vector<LaidGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<LaidLine>& Lines() const { return _lines; }
    const std::vector<TextFace>& Faces() const { return _faces; }
    const std::vector<LaidRunPaint>& RunPaints() const { return _paints; }
    // The sum of the line heights.
    float BlockHeight() const { return _blockHeight; }

private:
    struct Item {
        char32_t CodePoint;
        float Advance;   // kerning with the next glyph of the same face included
        float Overhang;  // ink left of the pen; counts only for the first glyph of a line
        uint16_t Face;
        uint16_t Run;
    };
    uint16_t FaceIndex(const TextFace& face, std::string_view font, GlyphMeasurer& measurer);
    void CollectItems(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, GlyphMeasurer& measurer);
    void BreakLines(const TextLayoutSettings& settings);
    void Place(const TextLayoutSettings& settings);

    std::vector<Item> _items;
    std::vector<TextFace> _faces;
    std::vector<FontMetrics> _metrics;   // per face
    std::vector<LaidGlyph> _glyphs;
    std::vector<LaidLine> _lines;
    std::vector<LaidRunPaint> _paints;
    float _blockHeight = 0.0f;
};

}  // namespace platform
