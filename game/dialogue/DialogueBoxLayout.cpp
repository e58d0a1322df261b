#include "game/dialogue/DialogueBoxLayout.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace GameEngine {

namespace {

constexpr std::u32string_view NarrowLetters = U" .,:;!'|()-ilIjfrt\u0131\u0130";   // ı and İ are narrow too
constexpr std::u32string_view WideLetters = U"mwMW";
constexpr std::u32string_view TurkishCapitals = U"\u00C7\u00D6\u00DC\u011E\u015E";   // Ç Ö Ü Ğ Ş
constexpr std::u32string_view TurkishSmall = U"\u00E7\u00F6\u00FC\u011F\u015F\u2018\u2019\u201C\u201D";   // ç ö ü ğ ş, quotes

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Where a rich text tag that starts at `at` ends (past its '>'), or `at` when the '<' is plain text.
size_t SkipTag(std::string_view text, size_t at) {
    const size_t close = text.find('>', at + 1);
    const size_t reopen = text.find('<', at + 1);
    if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) return at;
    return close + 1;
}

// Greedy wrapping, as the label does it: a word goes on the line when it fits, else it starts the next one.
struct Wrapper {
    float Limit;
    float Line = 0.0f, PendingSpace = 0.0f, Word = 0.0f, Widest = 0.0f;
    int Lines = 1;
    bool LineHasWord = false;

    void EndWord() {
        if (Word <= 0.0f) return;
        if (LineHasWord && Line + PendingSpace + Word > Limit) {
            ++Lines;
            Line = Word;
        } else {
            Line += (LineHasWord ? PendingSpace : 0.0f) + Word;
        }
        LineHasWord = true;
        Widest = std::max(Widest, Line);
        Word = 0.0f;
        PendingSpace = 0.0f;
    }
    void Space(float width) {
        EndWord();
        if (LineHasWord) PendingSpace += width;
    }
    void Break() {
        EndWord();
        ++Lines;
        Line = PendingSpace = 0.0f;
        LineHasWord = false;
    }
};

}  // namespace

float DialogueGlyphEms(char32_t c) {
    if (In(NarrowLetters, c)) return 0.44f;
    if (In(WideLetters, c)) return 1.04f;
    if ((c >= U'A' && c <= U'Z') || In(TurkishCapitals, c)) return 0.84f;
    if (c < 0x80 || In(TurkishSmall, c)) return 0.68f;
    return 1.04f;   // anything else (an ellipsis, a dash, another script) as the widest
}

DialogueBoxLayout FitDialogueBox(std::string_view text, const DialogueBoxFit& fit) {
    const float em = std::max(fit.FontSize, 1.0f);
    const float maxWidth = std::max(fit.MaxTextWidth, em);
    Wrapper wrap{maxWidth};
    for (size_t at = 0; at < text.size();) {
        if (fit.RichText && text[at] == '<') {
            const size_t past = SkipTag(text, at);
            if (past != at) {
                at = past;
                continue;
            }
        }
        const char32_t c = platform::Utf8::Next(text, at);
        if (c == U'\n') wrap.Break();
        else if (c == U' ' || c == U'\t') wrap.Space(DialogueGlyphEms(U' ') * em * (c == U'\t' ? 4.0f : 1.0f));
        else if (c != U'\r') wrap.Word += DialogueGlyphEms(c) * em;
    }
    wrap.EndWord();
    DialogueBoxLayout layout;
    layout.Lines = wrap.Lines;
    layout.TextArea = {std::clamp(wrap.Widest, std::min(fit.MinTextWidth, maxWidth), std::max(maxWidth, wrap.Widest)),
                       static_cast<float>(wrap.Lines) * DialogueLineEms * em};
    layout.Panel = {layout.TextArea.x + 2.0f * fit.PaddingX + std::max(fit.ExtraRight, 0.0f),
                    layout.TextArea.y + 2.0f * fit.PaddingY};
    return layout;
}

}  // namespace GameEngine
