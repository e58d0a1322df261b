#pragma once
// What plain and rich labels share: the text, its font and size, where it sits in the rect, and its layout. The
// layout is kept with the label and rebuilt only when something it depends on changed, so drawing steady text
// measures nothing and allocates nothing; the backend only draws the glyphs it lists.

#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace platform {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextGraphic : public Graphic {
public:
    std::string Text;                                    ///< UTF-8 text, lines split at '\n' and wrapped at spaces
    std::string Font;                                    ///< "Family" or "Family:Style" as the font configuration
                                                         ///< names it ("DejaVu Sans:Bold"), or a .ttf/.otf file
                                                         ///< under content/resources; empty: DejaVu Sans
    int FontSize = 14;                                   ///< canvas units per em
    TextAlignment Alignment = TextAlignment::UpperLeft;  ///< where each line and the block sit in the rect

    // The text as styled runs. A plain label shows its text as written, angle brackets and all, in one run.
    virtual const std::vector<RichTextRun>& Runs() const;

    // The text laid out for `measurer` in a rect of `size` layout units; `unitsPerCanvasUnit` scales FontSize and
    // <size> tags into the same units (an overlay canvas's scale factor: layout units are then screen pixels).
    // The same layout comes back until the text, font, size, alignment, rect, scale or measurer changes.
    const TextLayout& Layout(GlyphMeasurer& measurer, float unitsPerCanvasUnit, Vector2 size) const;
    // How many times the layout was built: drawing steady text must leave it unchanged.
    uint64_t LayoutBuilds() const { return _layoutBuilds; }

private:
    mutable std::vector<RichTextRun> _plainRuns;
    mutable std::string _plainRunsText;
    mutable bool _plainRunsValid = false;

    mutable TextLayout _layout;
    mutable std::string _laidText;
    mutable std::string _laidFont;
    mutable int _laidSize = 0;
    mutable TextAlignment _laidAlignment = TextAlignment::UpperLeft;
    mutable float _laidScale = 0.0f;
    mutable Vector2 _laidRect;
    mutable const GlyphMeasurer* _laidMeasurer = nullptr;
    mutable uint64_t _layoutBuilds = 0;
};

}  // namespace platform
