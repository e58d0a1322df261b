#pragma once
// How big the speech box is for one message: the text is wrapped at the widest line the box allows and the panel
// is that text plus its padding, so a short line gets a small box and a long one wraps inside a wider, taller box
// instead of running past its edge. Glyphs are not measured here (only the renderer knows the font): every letter
// counts as wide as the widest of its kind in the game's font, so the box may be a little roomy but the real text
// never needs more lines or more width than the box was given.

#include <string_view>

#include "platform/math/Vector2.h"

namespace GameEngine {

struct DialogueBoxFit {
    float FontSize = 20.0f;       ///< canvas units per em
    float MaxTextWidth = 400.0f;  ///< canvas units; lines wrap there (a single longer word widens the box)
    float MinTextWidth = 120.0f;  ///< canvas units; a one-word box still reads as a box
    float PaddingX = 22.0f;       ///< canvas units between the panel's side edges and the text
    float PaddingY = 16.0f;       ///< canvas units between the panel's top and bottom edges and the text
    float ExtraRight = 0.0f;      ///< more room at the right, for the interact prompt when it shows
    bool RichText = false;        ///< <tags> take no room
};

struct DialogueBoxLayout {
    platform::Vector2 Panel;     ///< the panel's size, canvas units
    platform::Vector2 TextArea;  ///< the text's rect inside it, canvas units
    int Lines = 0;               ///< lines the text takes at most
};

// Em widths the estimate counts per letter; each is at least the widest real letter of its kind in the default
// font, its pixel rounding included.
float DialogueGlyphEms(char32_t c);
// Line height the estimate counts, in ems: the font's ascent, descent and line gap with room to spare.
inline constexpr float DialogueLineEms = 1.25f;

DialogueBoxLayout FitDialogueBox(std::string_view text, const DialogueBoxFit& fit);

}  // namespace GameEngine
