#pragma once
// Puts dynamic values into a localized text: "{0}" becomes values[0], and so on. Only placeholders whose index
// has a value are replaced; "{1}" with one value, a stray "{" or "}", or "{x}" stay as written, so a translator's
// slip shows in the text instead of blanking it.

#include <span>
#include <string>
#include <string_view>

namespace GameEngine {

// Writes the result into `out` (cleared first); with no values `out` is `text` as it stands.
void FormatTermText(std::string_view text, std::span<const std::string> values, std::string& out);
std::string FormatTermText(std::string_view text, std::span<const std::string> values);

}  // namespace GameEngine
