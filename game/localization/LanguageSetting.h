#pragma once
// One language the game ships, with the fonts its texts are drawn in. Fonts are fontconfig "Family:Style" names
// ("DejaVu Sans:Bold"); an empty one leaves the text's own font.

#include <string>

#include "platform/localization/Language.h"

namespace GameEngine {

struct LanguageSetting {
    platform::Language Language = platform::Language::Unknown;
    std::string Font;           ///< plain user-interface text in this language
    std::string RichTextFont;   ///< rich text in this language
};

}  // namespace GameEngine
