#pragma once
// What plain and rich labels share: the text, its font and size, and where it sits in the rect. The backend lays
// the glyphs out; the platform only keeps the settings.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextGraphic : public Graphic {
public:
    std::string Text;                                    ///< UTF-8 text, lines split at '\n'
    std::string Font;                                    ///< font resource path; empty uses the default font
    int FontSize = 14;                                   ///< canvas units per em
    TextAlignment Alignment = TextAlignment::UpperLeft;  ///< where the text block sits in the rect
};

}  // namespace platform
