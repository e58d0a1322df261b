/*
 * Copies literal text and inserted values into the caller's buffer in one left-to-right scan.
 * Inserted values are not scanned again, so a value that itself contains "{1}" comes out as
 * written.
 */
#include "game/localization/TermFormat.h"

namespace GameEngine {

void FormatTermText(std::string_view text, std::span<const std::string> values, std::string& out) {
    // `text` must not view into `out`, which is emptied before the scan reads anything.
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        // "{" digits "}": at most 9 digits, so the index cannot overflow.
        size_t end = open + 1;
        size_t index = 0;
        while (end < text.size() && end - open <= 9 && text[end] >= '0' && text[end] <= '9')
            index = index * 10 + static_cast<size_t>(text[end++] - '0');
        const bool placeholder = end > open + 1 && end < text.size() && text[end] == '}';
        if (placeholder && index < values.size()) {
            out.append(values[index]);
            i = end + 1;
        } else {
            // Only the brace is consumed here, so in "{{0}" the first brace stays and the "{0}"
            // behind it is still replaced.
            out.push_back('{');
            i = open + 1;
        }
    }
    if (i < text.size()) out.append(text.substr(i));
}

std::string FormatTermText(std::string_view text, std::span<const std::string> values) {
    std::string out;
    FormatTermText(text, values, out);
    return out;
}

}  // namespace GameEngine
