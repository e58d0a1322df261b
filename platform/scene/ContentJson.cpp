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

bool ParseContentJson(std::string_view text, ContentJson& out, std::string& error) {
    // The library reports the failure as an exception; it is caught here so that nothing escapes the loader and
    // the author gets a line and a column instead of a byte offset.
    try {
        out = ContentJson::parse(text.begin(), text.end());
        return true;
    } catch (const ContentJson::parse_error& e) {
        size_t offset = e.byte > 0 ? e.byte - 1 : 0;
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
        // Keep only the library's description of what it met ("syntax error while parsing ...").
        std::string detail = e.what();
        if (auto pos = detail.find(": "); pos != std::string::npos) detail = detail.substr(pos + 2);
        if (auto pos = detail.find(": "); detail.rfind("parse error", 0) == 0 && pos != std::string::npos)
            detail = detail.substr(pos + 2);
        error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
        return false;
    }
}

}  // namespace platform
