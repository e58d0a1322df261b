// The typewriter shows a message one letter at a time, where a letter is a whole UTF-8 code point: the Turkish
// letters (two bytes each) and letters beyond the basic plane (four bytes) never show half typed, a byte that
// starts no valid sequence is a letter of its own, and in rich text a tag comes whole with the letter after it.

#include "game/dialogue/DialogueTypewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameEngine::DialogueTypewriter;

// Every text the typewriter shows on its way through `text`.
std::vector<std::string> Steps(const std::string& text, bool rich = false) {
    DialogueTypewriter typewriter;
    std::string shown = "left over from the last message";
    typewriter.Begin(text, shown, rich);
    std::vector<std::string> seen{shown};
    while (typewriter.Step(shown)) seen.push_back(shown);
    return seen;
}

struct Case {
    const char* Why;
    std::string Text;
    bool Rich;
    std::vector<std::string> Shown;
};

TEST(DialogueTypewriter, EachStepShowsOneMoreWholeLetter) {
    const std::vector<Case> cases = {
        {"plain letters, one byte each", "abc", false, {"", "a", "ab", "abc"}},
        // ğ is C4 9F and ç is C3 A7: a split by byte would show a lone lead byte between "a" and "ağ".
        {"Turkish letters are two bytes each", "ağaç", false, {"", "a", "ağ", "ağa", "ağaç"}},
        {"dotted capital I and dotless i", "İı", false, {"", "İ", "İı"}},
        // U+1F4D6 (an open book) is four bytes; a split by 16-bit unit would cut it in two.
        {"a letter beyond the basic plane", "a\xF0\x9F\x93\x96!", false, {"", "a", "a\xF0\x9F\x93\x96", "a\xF0\x9F\x93\x96!"}},
        // A lone continuation byte and a lead byte cut short are shown as the single bytes they are.
        {"stray bytes are letters of their own", "\x80x\xC4", false, {"", "\x80", "\x80x", "\x80x\xC4"}},
        {"a tag comes with the letter after it", "<b>ş</b>!", true, {"", "<b>ş", "<b>ş</b>!"}},
        {"tags at the end come in the last step", "a<i></i>", true, {"", "a", "a<i></i>"}},
        {"plain text shows angle brackets letter by letter", "<b>", false, {"", "<", "<b", "<b>"}},
        {"a lone bracket in rich text is a letter", "a < b", true, {"", "a", "a ", "a <", "a < ", "a < b"}},
        {"an empty message is done at once", "", false, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Steps(c.Text, c.Rich), c.Shown);
    }
}

TEST(DialogueTypewriter, FinishShowsTheWholeMessageAndEndsTheTyping) {
    DialogueTypewriter typewriter;
    std::string shown;
    typewriter.Begin("çiçek", shown);
    ASSERT_TRUE(typewriter.Step(shown));
    typewriter.Finish(shown);
    EXPECT_EQ(shown, "çiçek");
    EXPECT_TRUE(typewriter.Done());
    EXPECT_FALSE(typewriter.Step(shown));
    EXPECT_EQ(shown, "çiçek");
}

TEST(DialogueTypewriter, BeginGivesTheShownTextRoomForTheWholeMessage) {
    // The steps append into this room, which is why a step never allocates (the benchmark counts it).
    DialogueTypewriter typewriter;
    std::string shown;
    const std::string message(300, 'x');
    typewriter.Begin(message, shown);
    EXPECT_GE(shown.capacity(), message.size());
    const char* storage = shown.data();
    while (typewriter.Step(shown)) {
    }
    EXPECT_EQ(shown.data(), storage) << "the text moved: a step reallocated it";
}

}  // namespace
