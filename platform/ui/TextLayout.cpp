#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace platform {

namespace {

// Larger faces would take a glyph atlas of their own; a size this big is a typo in content.
constexpr int MaxPixelSize = 512;
constexpr int SpacesPerTab = 4;
// Rounding in the advances must not push a line that fits exactly onto two.
constexpr float WrapSlack = 0.01f;

bool IsSpace(char32_t c) { return c == U' '; }
bool BreaksLine(char32_t c) { return c == U'\n'; }

uint16_t Index16(size_t i) { return static_cast<uint16_t>(std::min<size_t>(i, 0xFFFF)); }

}  // namespace

uint16_t TextLayout::FaceIndex(const TextFace& face, std::string_view font, GlyphMeasurer& measurer) {
    for (size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i] == face) return Index16(i);
    _faces.push_back(face);
    _metrics.push_back(measurer.Metrics(font, face));
    return Index16(_faces.size() - 1);
}

void TextLayout::CollectItems(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings,
                              GlyphMeasurer& measurer) {
    const int base = std::clamp(settings.PixelSize, 1, MaxPixelSize);
    for (size_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        _paints.push_back({run.HasColor, run.Color});
        TextFace face;
        face.PixelSize = run.Size > 0.0f
                             ? std::clamp(static_cast<int>(std::lround(run.Size * settings.UnitsPerCanvasUnit)), 1, MaxPixelSize)
                             : base;
        face.Bold = run.Bold;
        face.Italic = run.Italic;
        const uint16_t f = FaceIndex(face, settings.Font, measurer);
        const std::string_view text = run.Text;
        for (size_t at = 0; at < text.size();) {
            char32_t c = Utf8::Next(text, at);
            float advance = 0.0f;
            if (c == U'\t') {
                c = U' ';
                advance = SpacesPerTab * measurer.Advance(settings.Font, face, c);
            } else if (c < 0x20 && !BreaksLine(c)) {
                continue;   // carriage returns and other control characters draw nothing
            } else if (!BreaksLine(c)) {
                advance = measurer.Advance(settings.Font, face, c);
            }
            if (!_items.empty()) {
                Item& previous = _items.back();
                const bool glyphs = !IsSpace(c) && !BreaksLine(c) && !IsSpace(previous.CodePoint) &&
                                    !BreaksLine(previous.CodePoint);
                if (glyphs && previous.Face == f) previous.Advance += measurer.Kerning(settings.Font, face, previous.CodePoint, c);
            }
            const float overhang = IsSpace(c) || BreaksLine(c) ? 0.0f : measurer.Overhang(settings.Font, face, c);
            _items.push_back({c, advance, std::max(overhang, 0.0f), f, Index16(r)});
        }
    }
}

void TextLayout::BreakLines(const TextLayoutSettings& settings) {
    const bool wrap = settings.Width > 0.0f;
    LaidLine line;
    float pen = 0.0f, ascent = 0.0f, below = 0.0f;
    bool measured = false, hasWord = false;
    float pendingSpaces = 0.0f;   // spaces after the last word: drawn only if another word follows on the line
    auto include = [&](uint16_t face) {
        const FontMetrics& m = _metrics[face];
        ascent = std::max(ascent, m.Ascent);
        below = std::max(below, m.LineHeight - m.Ascent);
        measured = true;
    };
    auto finish = [&](uint16_t faceWhenEmpty) {
        if (!measured) include(faceWhenEmpty);
        line.Width = pen;
        line.Ascent = ascent;
        line.Height = ascent + below;
        line.GlyphCount = static_cast<uint32_t>(_glyphs.size()) - line.FirstGlyph;
        _lines.push_back(line);
        line = LaidLine{};
        line.FirstGlyph = static_cast<uint32_t>(_glyphs.size());
        pen = ascent = below = pendingSpaces = 0.0f;
        measured = hasWord = false;
    };

    const size_t n = _items.size();
    for (size_t i = 0; i < n;) {
        const Item& item = _items[i];
        if (BreaksLine(item.CodePoint)) {
            finish(item.Face);
            ++i;
            continue;
        }
        if (IsSpace(item.CodePoint)) {
            pendingSpaces += item.Advance;
            ++i;
            continue;
        }
        size_t end = i;
        float word = 0.0f;
        for (; end < n && !IsSpace(_items[end].CodePoint) && !BreaksLine(_items[end].CodePoint); ++end)
            word += _items[end].Advance;
        // The spaces where a line wraps are swallowed: neither line shows them.
        if (wrap && hasWord && pen + pendingSpaces + word > settings.Width + WrapSlack) finish(item.Face);
        // Only a line's first letter, right at its start, can stick out of the rect's left edge.
        if (!hasWord && pendingSpaces == 0.0f) pen += item.Overhang;
        pen += pendingSpaces;
        pendingSpaces = 0.0f;
        for (size_t k = i; k < end; ++k) {
            const Item& glyph = _items[k];
            _glyphs.push_back({glyph.CodePoint, pen, 0.0f, glyph.Face, glyph.Run});
            pen += glyph.Advance;
            include(glyph.Face);
        }
        hasWord = true;
        i = end;
    }
    if (n > 0) finish(_items.back().Face);
}

void TextLayout::Place(const TextLayoutSettings& settings) {
    _blockHeight = 0.0f;
    for (const LaidLine& line : _lines) _blockHeight += line.Height;
    // Top alignment hangs the block from the rect's top, bottom alignment stands it on the bottom.
    float top = _blockHeight + (settings.Height - _blockHeight) * settings.VerticalAlign;
    for (LaidLine& line : _lines) {
        // A whole-pixel baseline keeps every glyph of the line on the same pixel row, whatever its size.
        line.Baseline = std::round(top - line.Ascent);
        line.Left = (std::max(settings.Width, 0.0f) - line.Width) * settings.HorizontalAlign;
        top -= line.Height;
        for (uint32_t g = line.FirstGlyph; g < line.FirstGlyph + line.GlyphCount; ++g) {
            _glyphs[g].X += line.Left;
            _glyphs[g].Baseline = line.Baseline;
        }
    }
}

void TextLayout::Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings,
                       GlyphMeasurer& measurer) {
    _items.clear();
    _faces.clear();
    _metrics.clear();
    _glyphs.clear();
    _lines.clear();
    _paints.clear();
    CollectItems(runs, settings, measurer);
    BreakLines(settings);
    Place(settings);
}

}  // namespace platform
