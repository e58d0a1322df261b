#pragma once
// Splits rich text into runs of equal style. Understood tags: <b>...</b>, <i>...</i>, <color=VALUE>...</color>, where
// VALUE is #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a colour name, and <size=N>...</size>, N a positive number of canvas
// units up to 500; values optionally in quotes, tag names in any case. Tags nest. A tag that is
// not understood, has a bad value, or has no partner (an opening tag never closed, a closing tag that does not
// close the innermost open one) stays in the text as it was written, so a typo shows instead of vanishing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct RichTextRun {
    std::string Text;
    bool Bold = false;
    bool HasColor = false;            ///< false: the label's own colour
    platform::Color Color;            ///< the innermost colour tag's value when HasColor
    bool Italic = false;
    float Size = 0.0f;                ///< the innermost size tag's value in canvas units; 0: the label's own size

    bool SameStyle(const RichTextRun& o) const {
        return Bold == o.Bold && Italic == o.Italic && HasColor == o.HasColor && Color == o.Color && Size == o.Size;
    }
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // Replaces `runs` with the runs of `text`; neighbouring pieces of equal style are merged, empty runs dropped.
    static void Parse(std::string_view text, std::vector<RichTextRun>& runs);
    static std::vector<RichTextRun> Parse(std::string_view text);
    // The text as shown: understood tags removed, everything else kept.
    static std::string PlainText(std::string_view text);
};

}  // namespace platform
