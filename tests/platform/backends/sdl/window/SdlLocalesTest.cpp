// The desktop's preferred locales as SDL reports them: on a desktop without its own list, SDL reads the same
// variables the headless run does, so the window and headless runs agree on the device language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backends/sdl/window/SdlLocales.h"
#include "platform/localization/DeviceLanguage.h"

TEST(SdlLocales, TheDesktopListNamesTheLanguageOfTheEnvironment) {
    const char* oldLang = std::getenv("LANG");
    const std::string saved = oldLang ? oldLang : "";
    setenv("LANG", "tr_TR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    const auto locales = platform::SdlPreferredLocales();
    ASSERT_FALSE(locales.empty());
    EXPECT_EQ(locales.front(), "tr_TR");
    EXPECT_EQ(platform::DeviceLanguage::FirstKnown(locales), platform::Language::Turkish);
    if (oldLang) setenv("LANG", saved.c_str(), 1);
    else unsetenv("LANG");
}
