#pragma once
// The on-screen console: a box at the top left listing the lines added since it was last drawn (lines added in one
// frame accumulate; the first line after a draw starts a fresh list). Lines may carry <b> and <color> tags; the
// window draws them as bold and coloured runs, and PlainText gives them without tags. The text is bounded: past
// MaxCharacters the oldest lines go, and the room is reserved once, so adding and drawing allocate nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/ui/RichText.h"

namespace GameEngine {

class ConsoleHelper : public platform::Component {
public:
    /// Bytes of text kept (about a screen of lines); a longer single line is cut at a letter boundary.
    static constexpr size_t MaxCharacters = 8192;

    void Awake() override;
    void OnGUI() override;

    // Limits the size to 10 … 100 and sizes a character for it: height fontSize × 1.6, width fontSize × 0.6.
    void SetFontSize(int fontSize);
    // The console shows exactly `text`, as one line.
    void SetMessage(std::string_view text);
    // Appends a line (a fresh list when the current one was drawn already).
    void AddMessage(std::string_view text);

    // All lines, each ended by a line feed, tags as written.
    std::string_view Messages() const { return _messageStack; }
    // The lines as the player reads them: understood tags removed.
    std::string PlainText() const;
    int NumberOfMessages() const { return _numberOfMessages; }
    int LargestMessageLength() const { return _largestMessageLength; }
    bool MessageStackHasBeenDisplayed() const { return _messageStackHasBeenDisplayed; }
    int FontSize() const { return _fontSize; }
    int CharacterHeight() const { return _characterHeight; }
    int CharacterWidth() const { return _characterWidth; }
    // The box in pixels from the top-left: margins, then the longest line and every line with the padding round.
    float BoxWidth() const;
    float BoxHeight() const;

private:
    void Reserve();
    void DropOldestLinesFor(size_t bytes);

    std::string _messageStack;
    std::vector<platform::RichTextRun> _runs;   // reused to measure lines
    int _numberOfMessages = 0;
    bool _messageStackHasBeenDisplayed = false;
    int _largestMessageLength = 0;   // letters of the longest line as shown (tags not counted)
    int _marginTop = 10;
    int _marginLeft = 10;
    int _padding = 10;
    int _fontSize = 10;
    int _characterHeight = 16;
    int _characterWidth = 6;
};

}  // namespace GameEngine
