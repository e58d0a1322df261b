/*
 * Gathers text lines in one bounded string and hands them to the debug overlay as a box. One flag
 * ties adding to drawing: OnGUI sets it, and the next AddMessage sees it and empties the list
 * first. The box is sized from the running line count and widest length, not from the text, so
 * code that changes the string must keep both in step.
 */
#include "game/debug/ConsoleHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/debug/DebugOverlay.h"
#include "platform/debug/DebugText.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

namespace GameEngine {

namespace {

// Letters of the line as shown: tags the overlay draws as style take no room, a tag it does not understand does.
// Parsed into the caller's runs, whose buffers are reused, so a line reported every frame allocates nothing.
int ShownLength(std::string_view text, std::vector<platform::RichTextRun>& runs) {
    platform::RichText::Parse(text, runs);
    // Next moves `at` past one letter, so a letter of several bytes counts once.
    int letters = 0;
    for (const platform::RichTextRun& run : runs)
        for (size_t at = 0; at < run.Text.size(); ++letters) platform::Utf8::Next(run.Text, at);
    return letters;
}

}  // namespace

void ConsoleHelper::Reserve() {
    if (_messageStack.capacity() < MaxCharacters) _messageStack.reserve(MaxCharacters);
}

void ConsoleHelper::Awake() { Reserve(); }

void ConsoleHelper::SetFontSize(int fontSize) {
    _fontSize = std::clamp(fontSize, 10, 100);
    // +0.49 then round half to even, as the sizes were always worked out: 10 gives 16 and 6, 20 gives 32 and 12.
    _characterHeight = static_cast<int>(std::nearbyint(static_cast<float>(_fontSize) * 1.6f + 0.49f));
    // In effect a fraction rounds up: size 11 gives 17.6 + 0.49 = 18.09, so 18 high, and 6.6 +
    // 0.49 = 7.09, so 7 wide.
    _characterWidth = static_cast<int>(std::nearbyint(static_cast<float>(_fontSize) * 0.6f + 0.49f));
}

void ConsoleHelper::SetMessage(std::string_view text) {
    Reserve();
    const size_t n = platform::DebugText::FitWholeLetters(text, MaxCharacters);
    _messageStack.assign(text.substr(0, n));
    _numberOfMessages = 1;
    _largestMessageLength = ShownLength(text.substr(0, n), _runs);
    _messageStackHasBeenDisplayed = false;
}

void ConsoleHelper::DropOldestLinesFor(size_t bytes) {
    size_t drop = 0;
    // Only `drop` moves in the loop; the text is erased once afterwards. With 8190 bytes held and
    // 10 wanted, 8200 exceeds 8192, so the first line goes, and more follow until the rest fits.
    while (_messageStack.size() - drop + bytes > MaxCharacters && drop < _messageStack.size()) {
        const size_t end = _messageStack.find('\n', drop);
        drop = end == std::string::npos ? _messageStack.size() : end + 1;
        --_numberOfMessages;
    }
    _messageStack.erase(0, drop);
    // A message with line feeds inside was counted once but is dropped piece by piece, so the
    // count could fall below zero.
    _numberOfMessages = std::max(_numberOfMessages, 0);
}

void ConsoleHelper::AddMessage(std::string_view text) {
    Reserve();
    if (_messageStackHasBeenDisplayed) {
        _messageStack.clear();
        _numberOfMessages = 0;
        _largestMessageLength = 0;
        _messageStackHasBeenDisplayed = false;
    }
    // One byte is kept back for the line feed, so even the longest line fits once the list is
    // empty.
    const std::string_view line = text.substr(0, platform::DebugText::FitWholeLetters(text, MaxCharacters - 1));
    DropOldestLinesFor(line.size() + 1);
    _messageStack.append(line);
    _messageStack.push_back('\n');
    _largestMessageLength = std::max(_largestMessageLength, ShownLength(line, _runs));
    ++_numberOfMessages;
}

std::string ConsoleHelper::PlainText() const { return platform::RichText::PlainText(_messageStack); }

// With the starting sizes, 20 letters give 20 × 6 + 2 × 10 = 140 pixels.
float ConsoleHelper::BoxWidth() const {
    return static_cast<float>(_largestMessageLength * _characterWidth + 2 * _padding);
}

float ConsoleHelper::BoxHeight() const {
    return static_cast<float>(2 * _padding + _numberOfMessages * _characterHeight);
}

void ConsoleHelper::OnGUI() {
    if (platform::DebugOverlay* overlay = platform::DebugOverlay::Current()) {
        platform::DebugConsoleBox box;
        box.Box = {static_cast<float>(_marginLeft), static_cast<float>(_marginTop), BoxWidth(), BoxHeight()};
        box.Padding = static_cast<float>(_padding);
        box.FontSize = _fontSize;
        box.CharacterWidth = _characterWidth;
        box.CharacterHeight = _characterHeight;
        box.Text = _messageStack;
        overlay->AddConsoleBox(box);
    }
    // Set even without an overlay, so the list still starts afresh each time. The text itself
    // stays and is drawn again until a new line replaces it.
    _messageStackHasBeenDisplayed = true;
}

}  // namespace GameEngine
