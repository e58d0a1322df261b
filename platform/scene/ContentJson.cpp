#include "platform/scene/ContentJson.h"

#include <algorithm>
#include <string>

namespace platform {

std::string DescribeJson(const ContentJson& value) {
    constexpr size_t MaxLength = 48;
    std::string text = value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    if (text.size() > MaxLength) text = text.substr(0, MaxLength - 3) + "...";
    return text;
}

std::string JoinNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

namespace {

// Builds the document like the library's own parser, but keeps where and why it stopped instead of throwing: a
// syntax error and a number too large for a double (which the library reports apart) end the same way.
class CheckedSax : public nlohmann::detail::json_sax_dom_parser<ContentJson> {
public:
    explicit CheckedSax(ContentJson& out) : json_sax_dom_parser(out, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& e) {
        Position = position;
        What = e.what();
        Failed = true;
        return false;
    }

    bool Failed = false;
    std::size_t Position = 0;
    std::string What;
};

}  // namespace

bool ParseContentJson(std::string_view text, ContentJson& out, std::string& error) {
    ContentJson parsed;
    CheckedSax sax(parsed);
    ContentJson::sax_parse(text.begin(), text.end(), &sax);
    if (!sax.Failed) {
        out = std::move(parsed);
        return true;
    }
    // The author gets a line and a column instead of a byte offset.
    size_t offset = sax.Position > 0 ? sax.Position - 1 : 0;
    if (offset > text.size()) offset = text.size();
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Keep only the library's description of what it met: "syntax error while parsing ..." from "[json.exception.
    // parse_error.101] parse error at line 1, column 2: syntax error ...", "number overflow parsing '1e999'" from
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string detail = sax.What;
    if (auto pos = detail.find("] "); pos != std::string::npos) detail = detail.substr(pos + 2);
    if (auto pos = detail.find(": "); detail.rfind("parse error", 0) == 0 && pos != std::string::npos)
        detail = detail.substr(pos + 2);
    error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
    return false;
}

}  // namespace platform
