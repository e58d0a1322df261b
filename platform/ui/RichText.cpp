#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

enum class TokenKind { Text, OpenBold, CloseBold, OpenItalic, CloseItalic, OpenColor, CloseColor, OpenSize, CloseSize };

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view source;   // the characters as written
    Color color;
    float size = 0.0f;
    bool matched = false;      // tags only: has a partner, so it styles instead of showing
};

bool IsOpening(TokenKind k) {
    return k == TokenKind::OpenBold || k == TokenKind::OpenItalic || k == TokenKind::OpenColor || k == TokenKind::OpenSize;
}
bool IsClosing(TokenKind k) { return k != TokenKind::Text && !IsOpening(k); }
// The closing kinds follow their opening ones in the enumeration.
TokenKind OpeningOf(TokenKind close) { return static_cast<TokenKind>(static_cast<int>(close) - 1); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The value of `name=VALUE` (quotes removed), or false when `inner` is another tag.
bool ReadValue(std::string_view inner, std::string_view name, std::string_view& value) {
    if (inner.size() <= name.size() + 1 || inner[name.size()] != '=' || !EqualsNoCase(inner.substr(0, name.size()), name))
        return false;
    value = Unquoted(inner.substr(name.size() + 1));
    return true;
}

// Sizes are canvas units; anything past this is a typo that would only make one glyph cover the screen.
constexpr float MaxSize = 500.0f;

// Reads the inside of <...>; false when it is not a tag we understand.
bool ReadTag(std::string_view inner, Token& token) {
    struct Simple {
        std::string_view name;
        TokenKind kind;
    };
    static constexpr Simple simple[] = {
        {"b", TokenKind::OpenBold},       {"/b", TokenKind::CloseBold},   {"i", TokenKind::OpenItalic},
        {"/i", TokenKind::CloseItalic},   {"/color", TokenKind::CloseColor}, {"/size", TokenKind::CloseSize},
    };
    for (const Simple& s : simple)
        if (EqualsNoCase(inner, s.name)) {
            token.kind = s.kind;
            return true;
        }
    std::string_view value;
    if (ReadValue(inner, "color", value)) {
        Color c;
        if (value.empty() || !Color::TryParse(value, c)) return false;
        token.kind = TokenKind::OpenColor;
        token.color = c;
        return true;
    }
    if (ReadValue(inner, "size", value)) {
        float size = 0.0f;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error != std::errc{} || end != value.data() + value.size() || !(size > 0.0f) || size > MaxSize) return false;
        token.kind = TokenKind::OpenSize;
        token.size = size;
        return true;
    }
    return false;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t textStart = 0;
    size_t i = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token piece;
        piece.source = text.substr(textStart, end - textStart);
        tokens.push_back(piece);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;   // a lone '<' is text
            continue;
        }
        Token tag;
        if (!ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            i = close + 1;   // not ours: stays text
            continue;
        }
        flushText(i);
        tag.source = text.substr(i, close + 1 - i);
        tokens.push_back(tag);
        i = close + 1;
        textStart = i;
    }
    flushText(text.size());
}

// Pairs opening and closing tags like brackets; the ones left over show as text.
void Match(std::vector<Token>& tokens, std::vector<size_t>& open) {
    open.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (IsOpening(t.kind)) {
            open.push_back(i);
        } else if (IsClosing(t.kind)) {
            if (!open.empty() && tokens[open.back()].kind == OpeningOf(t.kind)) {
                tokens[open.back()].matched = true;
                t.matched = true;
                open.pop_back();
            }
        }
    }
}

// What a parse works in, kept per thread: text typed out letter by letter is parsed again at every letter, and
// reusing these (and the runs' own strings) keeps that free of allocations once the longest text was seen.
struct Scratch {
    std::vector<Token> tokens;
    std::vector<size_t> open;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

}  // namespace

void RichText::Parse(std::string_view text, std::vector<RichTextRun>& runs) {
    thread_local Scratch scratch;
    std::vector<Token>& tokens = scratch.tokens;
    tokens.clear();
    Tokenize(text, tokens);
    Match(tokens, scratch.open);

    // Styles in force, innermost last.
    int bold = 0, italic = 0;
    std::vector<Color>& colors = scratch.colors;
    std::vector<float>& sizes = scratch.sizes;
    colors.clear();
    sizes.clear();
    size_t used = 0;   // runs filled so far; the ones after it are old and keep their strings for reuse
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        RichTextRun style;
        style.Bold = bold > 0;
        style.Italic = italic > 0;
        style.HasColor = !colors.empty();
        if (style.HasColor) style.Color = colors.back();
        style.Size = sizes.empty() ? 0.0f : sizes.back();
        if (used > 0 && runs[used - 1].SameStyle(style)) {
            runs[used - 1].Text.append(piece);
            return;
        }
        if (used == runs.size()) runs.emplace_back();
        RichTextRun& run = runs[used++];
        style.Text.swap(run.Text);
        run = std::move(style);
        run.Text.assign(piece);
    };
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Text || !t.matched) {
            append(t.source);
            continue;
        }
        switch (t.kind) {
            case TokenKind::OpenBold: ++bold; break;
            case TokenKind::CloseBold: --bold; break;
            case TokenKind::OpenItalic: ++italic; break;
            case TokenKind::CloseItalic: --italic; break;
            case TokenKind::OpenColor: colors.push_back(t.color); break;
            case TokenKind::CloseColor: colors.pop_back(); break;
            case TokenKind::OpenSize: sizes.push_back(t.size); break;
            case TokenKind::CloseSize: sizes.pop_back(); break;
            case TokenKind::Text: break;
        }
    }
    runs.resize(used);
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    std::vector<RichTextRun> runs;
    Parse(text, runs);
    return runs;
}

std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : Parse(text)) out += run.Text;
    return out;
}

}  // namespace platform
