#pragma once
// The language the player's machine prefers. The window build hands in the desktop's preferred locales (the SDL
// backend asks the system); without them, as in headless runs, the LANGUAGE and LANG variables decide.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/Language.h"

namespace platform {

class DeviceLanguage {
public:
    // Preferred locale names, best first ("tr_TR", "en"); an empty list means "ask the environment".
    using Provider = std::function<std::vector<std::string>()>;

    // The first listed language of the provider's locales, else of the environment; Unknown when none is listed.
    static Language Get();
    // LANGUAGE (a ':' separated preference list) first, then LANG; null or empty variables are skipped.
    static Language FromEnvironment(const char* languageVariable, const char* langVariable);
    // The first locale of `locales` that names a listed language; Unknown when none does.
    static Language FirstKnown(const std::vector<std::string>& locales);

    // Installed by the window run; an empty provider restores the environment alone.
    static void SetProvider(Provider provider);
};

}  // namespace platform
