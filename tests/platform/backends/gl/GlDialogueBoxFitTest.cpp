// The speech box's size is worked out without the font (the game side never measures glyphs); here every shipped
// dialogue line, in both languages and at the sizes the zones use, is laid out with the real font as the label
// would lay it out in the box's text rect, and must fit: no more lines than the box has room for, no line wider
// than the rect, the block no taller. A letter the estimate counts too narrow shows up here as a line that spills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dialogue/DialogueBoxLayout.h"
#include "game/localization/LanguageSource.h"
#include "platform/backends/gl/GlTextCache.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

namespace {

class GlDialogueBoxFitTest : public tesmora::test::GlFrameTest {};

TEST_F(GlDialogueBoxFitTest, EveryShippedLineFitsItsBoxInTheRealFont) {
    if (!Ready()) return;
    std::vector<std::string> errors;
    const auto source = GameEngine::LanguageSource::Load(TESMORA_CONTENT_DIR, errors);
    ASSERT_NE(source, nullptr);
    platform::GlTextCache font;
    platform::Label& label = world.Create("Line").AddComponent<platform::Label>();
    int checked = 0;
    // 20 is the box's own size; 24 one zone's; 16 a smaller one a zone may ask for.
    for (const int size : {16, 20, 24}) {
        for (const GameEngine::TermData& term : source->Terms) {
            if (term.Term.find("Dialogue") == std::string::npos) continue;
            for (std::size_t language = 0; language < term.Languages.size(); ++language) {
                const std::string& text = term.Languages[language].TextData;
                if (text.empty()) continue;
                GameEngine::DialogueBoxFit fit;
                fit.FontSize = static_cast<float>(size);
                const GameEngine::DialogueBoxLayout box = GameEngine::FitDialogueBox(text, fit);
                label.Text = text;
                label.FontSize = size;
                label.Font = source->Languages[language].Font;
                const platform::TextLayout& laid = label.Layout(font, 1.0f, box.TextArea);
                const std::string where = term.Term + " (language " + std::to_string(language) + ", size " +
                                          std::to_string(size) + "): \"" + text + "\"";
                EXPECT_LE(static_cast<int>(laid.Lines().size()), box.Lines) << where;
                EXPECT_LE(laid.BlockHeight(), box.TextArea.y) << where;
                for (const platform::LaidLine& line : laid.Lines())
                    EXPECT_LE(line.Left + line.Width, box.TextArea.x + 0.5f) << where;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100) << "the shipped levels speak in both languages";
}

}  // namespace
