#pragma once
// Text tests the game repeats when it reads authored names and terms.

#include <string_view>

namespace GameEngine {

class StringExtensions {
public:
    StringExtensions() = delete;

    // True for a missing text (nullptr), an empty one, or one made only of white space. UTF-8 aware: the
    // Unicode space separators and line breaks count, not only the ASCII ones; a malformed sequence does not.
    static bool IsNullOrWhiteSpace(const char* text);
    static bool IsNullOrWhiteSpace(std::string_view text);
};

}  // namespace GameEngine
