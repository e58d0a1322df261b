#pragma once
// What text layout needs to know of a font, asked of whoever draws it: the GL backend answers from the real font
// files, tests from a table. Sizes and distances are layout units (the drawn font's pixels).

#include <string_view>

namespace platform {

// One face of a label's font: the label's font name plus what its runs ask for.
struct TextFace {
    int PixelSize = 14;    ///< layout units per em, 1 or more
    bool Bold = false;     ///< a run asks for bold on top of the font's own style
    bool Italic = false;   ///< a run asks for italic on top of the font's own style

    bool operator==(const TextFace&) const = default;
};

struct FontMetrics {
    float Ascent = 0.0f;       ///< from the baseline up to the top of the tallest letters
    float Descent = 0.0f;      ///< from the baseline down, positive
    float LineHeight = 0.0f;   ///< baseline to baseline of two lines in this face
};

class GlyphMeasurer {
public:
    virtual ~GlyphMeasurer() = default;

    // `font` is the label's font name as authored ("DejaVu Sans:Bold"; empty: the default font).
    virtual FontMetrics Metrics(std::string_view font, const TextFace& face) = 0;
    // How far the pen moves after `c`.
    virtual float Advance(std::string_view font, const TextFace& face, char32_t c) = 0;
    // Added between `left` and `right` of one face ("AV" sits closer than "AH").
    virtual float Kerning(std::string_view, const TextFace&, char32_t, char32_t) { return 0.0f; }
    // How far the ink of `c` reaches left of its pen (a "T" or "j" in many fonts), 0 when it does not.
    virtual float Overhang(std::string_view, const TextFace&, char32_t) { return 0.0f; }
};

}  // namespace platform
