/*
 * Keeps its own copy of the message and a byte offset to the next letter; the visible string
 * belongs to the caller. Begin, Step and Finish must be given the same string, because Step
 * appends to whatever it holds.
 */
#include "game/dialogue/DialogueTypewriter.h"

namespace GameEngine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Longest tag the rich labels understand, with room to spare ("<color=#RRGGBBAA>" is 17).
constexpr std::size_t LongestTag = 32;

}  // namespace

void DialogueTypewriter::Begin(std::string_view text, std::string& shown, bool richText) {
    // Copied before `shown` is cleared, so `text` may even be a view into `shown`.
    _text.assign(text);
    _next = 0;
    _richText = richText;
    shown.clear();
    shown.reserve(_text.size());
}

// Rich "<b>Hi</b>" takes three steps: "<b>H", then "i", then "</b>" alone.
bool DialogueTypewriter::Step(std::string& shown) {
    if (Done()) return false;
    const std::string_view text = _text;
    std::size_t end = _next;
    // Tags before a letter come with it; a text that ends in tags gets them all in its last step.
    while (_richText && end < text.size()) {
        const std::size_t tag = TagLength(text, end);
        if (tag == 0) break;
        end += tag;
    }
    if (end < text.size()) end += CodePointLength(text, end);
    shown.append(text.substr(_next, end - _next));
    _next = end;
    return true;
}

void DialogueTypewriter::Finish(std::string& shown) {
    shown.assign(_text);
    _next = _text.size();
}

std::size_t DialogueTypewriter::CodePointLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, which UTF-8
    // forbids.
    if (lead >= 0xC2u && lead <= 0xDFu) length = 2;
    else if (lead >= 0xE0u && lead <= 0xEFu) length = 3;
    else if (lead >= 0xF0u && lead <= 0xF4u) length = 4;
    // A sequence cut off by the end of the text counts as single bytes, which also keeps the loop
    // below in range.
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
    return length;
}

std::size_t DialogueTypewriter::TagLength(std::string_view text, std::size_t at) {
    if (text[at] != '<') return 0;
    for (std::size_t i = at + 1; i < text.size() && i - at < LongestTag; ++i) {
        if (text[i] == '<') return 0;
        // "<>" is only 2 bytes long and stays plain text; a tag needs something between its
        // brackets.
        if (text[i] == '>') return i - at + 1 > 2 ? i - at + 1 : 0;
    }
    return 0;
}

}  // namespace GameEngine
