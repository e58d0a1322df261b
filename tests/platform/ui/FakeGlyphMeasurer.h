#pragma once
// A font with round numbers, so layout tests can say where every glyph must land: every letter advances half the
// pixel size (bold 0.6 of it), the ascent is 0.8 of the size, the descent 0.2, lines 1.25 apart; "AV" kerns by
// a tenth of the size, and a "j" reaches a tenth of the size left of its pen. It keeps the font names and the number of questions it was asked.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/GlyphMeasurer.h"

namespace tesmora::test {

class FakeGlyphMeasurer : public platform::GlyphMeasurer {
public:
    static float AdvanceOf(const platform::TextFace& face) {
        return static_cast<float>(face.PixelSize) * (face.Bold ? 0.6f : 0.5f);
    }

    platform::FontMetrics Metrics(std::string_view font, const platform::TextFace& face) override {
        Fonts.emplace_back(font);
        ++Questions;
        const float size = static_cast<float>(face.PixelSize);
        return {0.8f * size, 0.2f * size, 1.25f * size};
    }
    float Advance(std::string_view, const platform::TextFace& face, char32_t) override {
        ++Questions;
        return AdvanceOf(face);
    }
    float Kerning(std::string_view, const platform::TextFace& face, char32_t left, char32_t right) override {
        ++Questions;
        return left == U'A' && right == U'V' ? -0.1f * static_cast<float>(face.PixelSize) : 0.0f;
    }

    float Overhang(std::string_view, const platform::TextFace& face, char32_t c) override {
        ++Questions;
        return c == U'j' ? 0.1f * static_cast<float>(face.PixelSize) : 0.0f;
    }

    std::vector<std::string> Fonts;   // the font name of every metrics question
    int Questions = 0;
};

}  // namespace tesmora::test
