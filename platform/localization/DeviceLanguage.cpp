/*
 * Picks the preferred language by asking an installed provider first and the environment variables
 * second. Both routes pass their locale names to Languages::FromLocale and take the first one it
 * knows.
 */
#include "platform/localization/DeviceLanguage.h"

#include <cstdlib>

namespace platform {

namespace {

DeviceLanguage::Provider& InstalledProvider() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static DeviceLanguage::Provider provider;
    return provider;
}

}  // namespace

Language DeviceLanguage::Get() {
    if (const Provider& provider = InstalledProvider()) {
        // A provider whose list is empty or holds no known locale does not end the search; the
        // environment is tried next.
        const Language fromDesktop = FirstKnown(provider());
        if (fromDesktop != Language::Unknown) return fromDesktop;
    }
    return FromEnvironment(std::getenv("LANGUAGE"), std::getenv("LANG"));
}

Language DeviceLanguage::FromEnvironment(const char* languageVariable, const char* langVariable) {
    if (languageVariable && *languageVariable) {
        std::string_view list(languageVariable);
        while (!list.empty()) {
            // With "C:tr_TR:en", "C" is unknown and is cut off with its colon, then "tr_TR" gives
            // Turkish. The last entry has no colon, so substr takes all that is left.
            const size_t colon = list.find(':');
            const Language entry = Languages::FromLocale(list.substr(0, colon));
            if (entry != Language::Unknown) return entry;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    if (langVariable && *langVariable) return Languages::FromLocale(langVariable);
    return Language::Unknown;
}

Language DeviceLanguage::FirstKnown(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        const Language language = Languages::FromLocale(locale);
        if (language != Language::Unknown) return language;
    }
    return Language::Unknown;
}

void DeviceLanguage::SetProvider(Provider provider) { InstalledProvider() = std::move(provider); }

}  // namespace platform
