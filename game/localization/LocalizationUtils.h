#pragma once
// Helpers for the language menu and tools: filtering language names and terms by typed text, and the names of
// every member of the language enumeration.

#include <string>
#include <string_view>
#include <vector>

#include "game/localization/TermData.h"

namespace GameEngine {

class LocalizationUtils {
public:
    // `names` that contain `language` without regard to ASCII case, after dropping every name that contains one
    // of `excluded` (with case); an empty `language` returns `names` unchanged.
    static std::vector<std::string> GetLanguagesMatched(std::string_view language, const std::vector<std::string>& names,
                                                        const std::vector<std::string>& excluded);
    // The terms whose key contains `text` without regard to ASCII case; an empty text returns them all.
    static std::vector<TermData> GetTermsMatched(std::string_view text, const std::vector<TermData>& terms);
    static std::vector<std::string> GetLanguageStrings();
    // Whether the game runs (an engine steps frames) rather than content being edited or checked.
    static bool IsPlaying();
};

}  // namespace GameEngine
