#pragma once
// The JSON flavour content files are read with. Keys keep their file order, so content errors come out in the
// order the author wrote things and every run reports them identically.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

using ContentJson = nlohmann::ordered_json;

// A short text of a value for the "got ..." part of a content error: strings quoted, long values cut.
std::string DescribeJson(const ContentJson& value);

// "A, B, C": sorted, without repeats; "(none)" for an empty list. Used where an error lists what was expected.
std::string JoinNames(std::vector<std::string> names);

// Containers nested deeper than this are refused: no file of the game comes near it, and walking a value of tens of
// thousands of levels (copying, printing, decoding it) would overflow the stack.
inline constexpr std::size_t MaxContentJsonDepth = 256;

// Parses `text`; on a syntax error returns false and sets `error` to "malformed JSON at line L, column C: ...".
// A key written twice in one object, or nesting beyond MaxContentJsonDepth, returns false with "refused JSON: the
// key "k" appears twice in the object at a.b (expected each key once)" or "refused JSON: nesting deeper than ...".
bool ParseContentJson(std::string_view text, ContentJson& out, std::string& error);

}  // namespace platform
