/*
 * Turns tagged text into styled runs in three passes: Tokenize cuts it into plain pieces and
 * recognised tags, Match marks the tags that have partners, and Parse walks the tokens while
 * tracking the styles in force. Matching has to finish before the walk, since whether an opening
 * tag styles or shows depends on what comes after it. Tokens only view the caller's text;
 * characters are copied when a piece is appended to a run.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace platform {

namespace {

enum class TokenKind { Text, OpenBold, CloseBold, OpenColor, CloseColor };

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view source;   // the characters as written
    Color color;
    bool matched = false;      // tags only: has a partner, so it styles instead of showing
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Reads the inside of <...>; false when it is not a tag we understand.
bool ReadTag(std::string_view inner, Token& token) {
    if (EqualsNoCase(inner, "b")) {
        token.kind = TokenKind::OpenBold;
        return true;
    }
    if (EqualsNoCase(inner, "/b")) {
        token.kind = TokenKind::CloseBold;
        return true;
    }
    if (EqualsNoCase(inner, "/color")) {
        token.kind = TokenKind::CloseColor;
        return true;
    }
    constexpr std::string_view prefix = "color=";
    // The size must exceed the prefix, so a colour tag with nothing after the equals sign is not
    // recognised.
    if (inner.size() > prefix.size() && EqualsNoCase(inner.substr(0, prefix.size()), prefix)) {
        std::string_view value = inner.substr(prefix.size());
        // Quotes are stripped only as an equal pair: "red" in double quotes gives red. The size
        // check keeps a single quote character from serving as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        Color c;
        if (value.empty() || !Color::TryParse(value, c)) return false;
        token.kind = TokenKind::OpenColor;
        token.color = c;
        return true;
    }
    return false;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t textStart = 0;
    size_t i = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) tokens.push_back({TokenKind::Text, text.substr(textStart, end - textStart), {}, false});
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // In "a < b" followed by a bold tag, the first '<' meets another '<' before any '>'.
        // Skipping just that character lets the real tag still be found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;   // a lone '<' is text
            continue;
        }
        Token tag;
        if (!ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            // textStart stays where it was, so the unknown tag becomes part of the surrounding
            // plain piece.
            i = close + 1;   // not ours: stays text
            continue;
        }
        // The text before the tag goes in first, which keeps the tokens in source order.
        flushText(i);
        tag.source = text.substr(i, close + 1 - i);
        tokens.push_back(tag);
        i = close + 1;
        textStart = i;
    }
    flushText(text.size());
}

// Pairs opening and closing tags like brackets; the ones left over show as text.
void Match(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TokenKind::OpenBold || t.kind == TokenKind::OpenColor) {
            open.push_back(i);
        } else if (t.kind == TokenKind::CloseBold || t.kind == TokenKind::CloseColor) {
            TokenKind wanted = t.kind == TokenKind::CloseBold ? TokenKind::OpenBold : TokenKind::OpenColor;
            // Only the innermost open tag may be closed. With bold opened, colour opened, bold
            // closed, colour closed, the bold closer finds a colour on top and stays unmatched;
            // the colour pair then matches, and both bold tags show as text.
            if (!open.empty() && tokens[open.back()].kind == wanted) {
                tokens[open.back()].matched = true;
                t.matched = true;
                open.pop_back();
            }
        }
    }
}

}  // namespace

// The text must not view strings held in runs, because runs is emptied before the text is read.
void RichText::Parse(std::string_view text, std::vector<RichTextRun>& runs) {
    runs.clear();
    std::vector<Token> tokens;
    Tokenize(text, tokens);
    Match(tokens);

    // Styles in force, innermost last.
    int bold = 0;
    std::vector<Color> colors;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        RichTextRun style;
        style.Bold = bold > 0;
        style.HasColor = !colors.empty();
        if (style.HasColor) style.Color = colors.back();
        // Merging also joins text split by an empty pair: "a", an empty bold pair and "b" give the
        // single run "ab". Without a colour tag both Color fields keep their default, so they
        // compare equal.
        if (!runs.empty() && runs.back().Bold == style.Bold && runs.back().HasColor == style.HasColor &&
            runs.back().Color == style.Color) {
            runs.back().Text.append(piece);
            return;
        }
        style.Text.assign(piece);
        runs.push_back(std::move(style));
    };
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Text || !t.matched) {
            append(t.source);
            continue;
        }
        // Only matched tags get here, and they nest properly, so bold cannot fall below zero and a
        // closing colour finds an entry to pop, which brings back the enclosing colour.
        switch (t.kind) {
            case TokenKind::OpenBold: ++bold; break;
            case TokenKind::CloseBold: --bold; break;
            case TokenKind::OpenColor: colors.push_back(t.color); break;
            case TokenKind::CloseColor: colors.pop_back(); break;
            case TokenKind::Text: break;
        }
    }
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
