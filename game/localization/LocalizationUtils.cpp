/*
 * Stateless filters that return new lists in the order of their input, built on one folded
 * substring search, plus two small queries on the platform's language table and running engine.
 */
#include "game/localization/LocalizationUtils.h"

#include "game/localization/TermKey.h"
#include "platform/localization/Language.h"
#include "platform/object/Engine.h"

namespace GameEngine {

namespace {

// Tries each start position at which the needle still fits: "man" in "German" is compared at 0 to
// 3 and matches at 3, since 3 + 3 = 6 is still within the length.
bool ContainsFolded(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
        if (TermKeysEqualFolded(haystack.substr(i, needle.size()), needle)) return true;
    return false;
}

}  // namespace

std::vector<std::string> LocalizationUtils::GetLanguagesMatched(std::string_view language,
                                                                const std::vector<std::string>& names,
                                                                const std::vector<std::string>& excluded) {
    if (language.empty()) return names;
    std::vector<std::string> matched;
    for (const std::string& name : names) {
        bool drop = false;
        // With "Canada" excluded, "english" keeps "English" and drops "English (Canada)". An empty
        // string in the list is found in every name and so drops them all.
        for (const std::string& ex : excluded) drop = drop || name.find(ex) != std::string::npos;
        if (!drop && ContainsFolded(name, language)) matched.push_back(name);
    }
    return matched;
}

std::vector<TermData> LocalizationUtils::GetTermsMatched(std::string_view text, const std::vector<TermData>& terms) {
    if (text.empty()) return terms;
    std::vector<TermData> matched;
    for (const TermData& term : terms)
        if (ContainsFolded(term.Term, text)) matched.push_back(term);
    return matched;
}

std::vector<std::string> LocalizationUtils::GetLanguageStrings() {
    std::vector<std::string> names;
    for (const platform::LanguageInfo& info : platform::Languages::All()) names.emplace_back(info.Name);
    return names;
}

bool LocalizationUtils::IsPlaying() { return platform::Engine::Current() != nullptr; }

}  // namespace GameEngine
