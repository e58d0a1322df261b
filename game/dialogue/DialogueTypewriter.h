#pragma once
// Types a UTF-8 message out one letter at a time. A letter is a whole code point, so a Turkish "ğ" or "İ" never
// shows as half a byte sequence; a byte that starts no valid sequence counts as one letter of its own. For rich
// text a whole tag ("<b>", "<color=#FF0000FF>") comes with the letter after it, so a tag is never shown half typed.
// Begin reserves the shown text for the whole message: every Step after it appends without allocating.

#include <cstddef>
#include <string>
#include <string_view>

namespace GameEngine {

class DialogueTypewriter {
public:
    // Starts over on `text`: `shown` is emptied and given room for all of it.
    void Begin(std::string_view text, std::string& shown, bool richText = false);
    // Appends the next letter to `shown`; false once the whole text is there (nothing appended then).
    bool Step(std::string& shown);
    // Puts the whole text into `shown` at once (the player cut the typing short).
    void Finish(std::string& shown);
    bool Done() const { return _next >= _text.size(); }
    const std::string& Text() const { return _text; }

    // Bytes of the code point that starts at `at`: 1 to 4; 1 for a byte that does not start a whole valid sequence.
    static std::size_t CodePointLength(std::string_view text, std::size_t at);
    // Bytes of a tag that starts at `at` ("<b>" is 3), or 0 when no tag starts there.
    static std::size_t TagLength(std::string_view text, std::size_t at);

private:
    std::string _text;
    std::size_t _next = 0;
    bool _richText = false;
};

}  // namespace GameEngine
