/*
 * Supplies a label's runs and its glyph layout, each cached in mutable members so that const calls
 * can refresh them. Layout compares its inputs with those of the last build and, on a mismatch,
 * passes Runs() to the TextLayout and records the new inputs.
 */
#include "platform/ui/TextGraphic.h"

#include <cmath>

namespace platform {

const std::vector<RichTextRun>& TextGraphic::Runs() const {
    if (!_plainRunsValid || _plainRunsText != Text) {
        // The one run's string is reused, so text typed out letter by letter allocates only as it grows.
        _plainRuns.resize(Text.empty() ? 0 : 1);
        if (!Text.empty()) _plainRuns[0].Text.assign(Text);
        _plainRunsText = Text;
        _plainRunsValid = true;
    }
    return _plainRuns;
}

const TextLayout& TextGraphic::Layout(GlyphMeasurer& measurer, float unitsPerCanvasUnit, Vector2 size) const {
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(FontSize) * unitsPerCanvasUnit));
    // The runs are not compared, so an override of Runs() must depend on nothing outside these
    // fields, or its layout goes stale.
    const bool same = _laidMeasurer == &measurer && _laidText == Text && _laidFont == Font && _laidSize == pixelSize &&
                      _laidAlignment == Alignment && _laidScale == unitsPerCanvasUnit && _laidRect == size;
    if (same) return _layout;
    const int a = static_cast<int>(Alignment);
    // MiddleRight is 5: column 2 and row 1, giving alignments of 1.0 and 0.5.
    const int column = a % 3, row = a / 3;   // row 0 is the upper one
    TextLayoutSettings settings;
    settings.Font = Font;
    settings.PixelSize = pixelSize;
    settings.UnitsPerCanvasUnit = unitsPerCanvasUnit;
    settings.Width = size.x;
    settings.Height = size.y;
    settings.HorizontalAlign = static_cast<float>(column) * 0.5f;
    settings.VerticalAlign = 1.0f - static_cast<float>(row) * 0.5f;
    _layout.Build(Runs(), settings, measurer);
    _laidMeasurer = &measurer;
    _laidText = Text;
    _laidFont = Font;
    _laidSize = pixelSize;
    _laidAlignment = Alignment;
    _laidScale = unitsPerCanvasUnit;
    _laidRect = size;
    ++_layoutBuilds;
    return _layout;
}

}  // namespace platform
