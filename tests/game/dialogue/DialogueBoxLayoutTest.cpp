// The speech box fits its message: a short line gets a small box, a long one wraps at the widest line allowed and
// the box grows taller by whole lines, never wider; line breaks and rich text tags count as the label counts
// them; the padding is always there. The shipped box resizes its panel, its text rect and its prompt to the rule.
// (That the real font's text always fits the estimate is drawn and checked in GlDialogueBoxFitTest.)

#include "game/dialogue/DialogueBoxLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueZone.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::DialogueBoxFit;
using GameEngine::DialogueBoxLayout;
using GameEngine::DialogueGlyphEms;
using GameEngine::DialogueLineEms;
using GameEngine::FitDialogueBox;

// The estimated width of a run of letters with no space in it.
float WordWidth(const std::u32string& word, float fontSize) {
    float w = 0.0f;
    for (char32_t c : word) w += DialogueGlyphEms(c) * fontSize;
    return w;
}

struct WrapCase {
    const char* Why;
    std::string Text;
    int Lines;   // what the wrap rule gives: reasoned in Why from the box's 400-unit lines
};

class DialogueBoxWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(DialogueBoxWrapTest, TheBoxHoldsEveryLineWithItsPadding) {
    const WrapCase& c = GetParam();
    const DialogueBoxFit fit;   // 20 units per em, lines of 400 units at most
    const DialogueBoxLayout layout = FitDialogueBox(c.Text, fit);
    EXPECT_EQ(layout.Lines, c.Lines) << c.Why;
    EXPECT_FLOAT_EQ(layout.TextArea.y, static_cast<float>(c.Lines) * DialogueLineEms * fit.FontSize) << c.Why;
    EXPECT_LE(layout.TextArea.x, fit.MaxTextWidth) << c.Why;
    EXPECT_GE(layout.TextArea.x, fit.MinTextWidth) << c.Why;
    EXPECT_FLOAT_EQ(layout.Panel.x - layout.TextArea.x, 2.0f * fit.PaddingX) << c.Why;
    EXPECT_FLOAT_EQ(layout.Panel.y - layout.TextArea.y, 2.0f * fit.PaddingY) << c.Why;
}

// "word " is 5 letters: w (1.04) o r d (0.68, 0.44, 0.68) and a space (0.44), 3.28 em = 65.6 units at 20: six fit
// in a 400-unit line (five spaces between them), a seventh does not.
std::string Words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i ? " word" : "word";
    return s;
}

INSTANTIATE_TEST_SUITE_P(Messages, DialogueBoxWrapTest, ::testing::Values(
    WrapCase{"one short word: one line, the box at its narrowest", "Hi", 1},
    WrapCase{"six words fill one line", Words(6), 1},
    WrapCase{"a seventh word starts a second line", Words(7), 2},
    WrapCase{"twelve words fill two lines, thirteen need three", Words(13), 3},
    WrapCase{"a line break starts a line of its own", "Hi\nthere", 2},
    WrapCase{"an empty line between two still takes its height", "Hi\n\nthere", 3},
    WrapCase{"spaces at the end of a line take no room", Words(6) + "      ", 1}));

TEST(DialogueBoxLayout, AShortLineGetsANarrowBoxAndALongOneTheWidestLine) {
    const DialogueBoxFit fit;
    const DialogueBoxLayout shortLine = FitDialogueBox("Good day to you", fit);
    const DialogueBoxLayout longLine = FitDialogueBox(Words(20), fit);
    EXPECT_LT(shortLine.Panel.x, longLine.Panel.x);
    EXPECT_GT(shortLine.TextArea.x, fit.MinTextWidth) << "three words are wider than the narrowest box";
    // The widest of the wrapped lines: six words and five spaces.
    EXPECT_FLOAT_EQ(longLine.TextArea.x, 6.0f * WordWidth(U"word", fit.FontSize) +
                                             5.0f * DialogueGlyphEms(U' ') * fit.FontSize);
}

TEST(DialogueBoxLayout, AWordLongerThanALineWidensTheBoxInsteadOfSpillingOut) {
    const DialogueBoxFit fit;
    const std::u32string word(40, U'M');   // 40 wide capitals, about 830 units
    std::string text(40, 'M');
    const DialogueBoxLayout layout = FitDialogueBox("Look: " + text, fit);
    EXPECT_EQ(layout.Lines, 2);
    EXPECT_FLOAT_EQ(layout.TextArea.x, WordWidth(word, fit.FontSize));
}

TEST(DialogueBoxLayout, TagsTakeNoRoomInRichTextButDoInAPlainLabel) {
    DialogueBoxFit fit;
    const std::string tagged = "<b>" + Words(6) + "</b>";
    EXPECT_EQ(FitDialogueBox(tagged, fit).Lines, 2) << "a plain label shows the angle brackets too";
    fit.RichText = true;
    EXPECT_EQ(FitDialogueBox(tagged, fit).Lines, 1);
    EXPECT_FLOAT_EQ(FitDialogueBox(tagged, fit).TextArea.x, FitDialogueBox(Words(6), fit).TextArea.x);
    EXPECT_EQ(FitDialogueBox("a < b and " + Words(5), fit).Lines, 2) << "a lone '<' is a letter";
}

TEST(DialogueBoxLayout, TurkishLettersCountAsTheirOwnKind) {
    // Each Turkish letter counts as its Latin base would: a dotless ı as narrow as an i, a Ş as wide as an S.
    const std::pair<char32_t, char32_t> letters[] = {{U'ı', U'i'}, {U'İ', U'I'}, {U'ş', U's'}, {U'ğ', U'g'},
                                                     {U'ç', U'c'}, {U'ö', U'o'}, {U'ü', U'u'}, {U'Ş', U'S'},
                                                     {U'Ğ', U'G'}, {U'Ç', U'C'}, {U'Ö', U'O'}, {U'Ü', U'U'}};
    for (auto [turkish, latin] : letters)
        EXPECT_FLOAT_EQ(DialogueGlyphEms(turkish), DialogueGlyphEms(latin)) << static_cast<uint32_t>(turkish);
    EXPECT_GE(DialogueGlyphEms(U'…'), DialogueGlyphEms(U'W')) << "an unknown letter counts as the widest";
    const DialogueBoxFit fit;
    std::string turkish, latin;   // long enough to wrap, so the widths are the words' own, not the narrowest box
    for (int i = 0; i < 12; ++i) {
        turkish += "ışık Çiçek ";
        latin += "isik Cicek ";
    }
    const DialogueBoxLayout t = FitDialogueBox(turkish, fit), l = FitDialogueBox(latin, fit);
    EXPECT_GT(l.Lines, 1);
    EXPECT_EQ(t.Lines, l.Lines) << "letters, not bytes: each Turkish letter is two bytes";
    EXPECT_FLOAT_EQ(t.TextArea.x, l.TextArea.x);
}

TEST(DialogueBoxLayout, ThePromptGetsItsRoomAtTheRight) {
    DialogueBoxFit fit;
    const DialogueBoxLayout without = FitDialogueBox(Words(10), fit);
    fit.ExtraRight = 30.0f;
    const DialogueBoxLayout with = FitDialogueBox(Words(10), fit);
    EXPECT_FLOAT_EQ(with.Panel.x, without.Panel.x + 30.0f);
    EXPECT_FLOAT_EQ(with.TextArea.x, without.TextArea.x) << "the text wraps as before";
}

class ShippedDialogueBoxFitTest : public ::testing::Test {
protected:
    ShippedDialogueBoxFitTest() {
        platform::GameObject* object = platform::Templates::Instantiate(GameEngine::DialogueZone::DialogueBoxTemplate);
        box = object ? object->GetComponent<GameEngine::DialogueBox>() : nullptr;
    }
    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
    GameEngine::DialogueBox* box = nullptr;
};

TEST_F(ShippedDialogueBoxFitTest, EachMessageResizesThePanelAroundItsText) {
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->Frame.Get(), nullptr) << "the shipped box names the rect it resizes";
    platform::RectTransform* frame = box->Frame.Get();
    platform::RectTransform* area = box->DialogueText->GetRectTransform();
    ASSERT_NE(area, nullptr);
    box->ButtonActive(false);
    for (const std::string& text : {std::string("Hello."), Words(7), Words(30),
                                    std::string("Demek buldun: kütüphanenin son kitabı, ve onunla birlikte her şey.")}) {
        box->ChangeText(text);
        DialogueBoxFit fit;
        fit.FontSize = static_cast<float>(box->DialogueText->FontSize);
        fit.MaxTextWidth = box->MaxTextWidth;
        fit.MinTextWidth = box->MinTextWidth;
        fit.PaddingX = box->Padding.x;
        fit.PaddingY = box->Padding.y;
        const DialogueBoxLayout expected = FitDialogueBox(text, fit);
        EXPECT_FLOAT_EQ(frame->SizeDelta.x, expected.Panel.x) << text;
        EXPECT_FLOAT_EQ(frame->SizeDelta.y, expected.Panel.y) << text;
        // The text's rect stretches over the frame less the padding on every side.
        EXPECT_FLOAT_EQ(frame->SizeDelta.x + area->SizeDelta.x, expected.TextArea.x) << text;
        EXPECT_FLOAT_EQ(frame->SizeDelta.y + area->SizeDelta.y, expected.TextArea.y) << text;
        EXPECT_EQ(box->DialogueText->Text, text);
    }
}

TEST_F(ShippedDialogueBoxFitTest, ThePromptStaysInTheCornerAndTheTextKeepsClearOfIt) {
    ASSERT_NE(box, nullptr);
    platform::RectTransform* frame = box->Frame.Get();
    ASSERT_NE(frame, nullptr);
    platform::GameObject* prompt = box->ButtonA.Get();
    ASSERT_NE(prompt, nullptr);
    const auto insetFromRight = [&] {
        return 0.5f * frame->SizeDelta.x * frame->GetTransform().LocalScale().x - prompt->GetTransform().LocalPosition().x;
    };
    box->ButtonActive(true);
    box->ChangeText("Hi");
    const float narrowInset = insetFromRight();
    const float narrowWidth = frame->SizeDelta.x;
    box->ChangeText(Words(30));
    EXPECT_GT(frame->SizeDelta.x, narrowWidth);
    EXPECT_NEAR(insetFromRight(), narrowInset, 1e-4f) << "the prompt moves with the panel's right edge";
    EXPECT_GT(narrowInset, 0.0f) << "inside the panel";
    // The text's rect ends the prompt's room before the panel's right edge.
    platform::RectTransform* area = box->DialogueText->GetRectTransform();
    const float rightGap = 0.5f * (-area->SizeDelta.x) - area->AnchoredPosition.x;
    EXPECT_FLOAT_EQ(rightGap, box->Padding.x + box->PromptRoom);
}

}  // namespace
