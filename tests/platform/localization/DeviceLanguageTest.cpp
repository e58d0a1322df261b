// Where the device's language comes from: the desktop's list when the window build hands one in, else LANGUAGE
// (a preference list) and then LANG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/localization/DeviceLanguage.h"

using platform::DeviceLanguage;
using platform::Language;

TEST(DeviceLanguage, LanguageListWinsOverLangAndItsFirstKnownEntryCounts) {
    struct Case {
        const char* language;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, "tr_TR.UTF-8", Language::Turkish},
        {"", "tr_TR.UTF-8", Language::Turkish},           // an empty list is no list
        {"en_US:tr", "tr_TR.UTF-8", Language::English},
        {"xx:tr_TR:en", "en_US.UTF-8", Language::Turkish}, // unknown entries are skipped
        {"xx:yy", "tr_TR.UTF-8", Language::Turkish},       // a list of nothing known falls through to LANG
        {"xx:yy", nullptr, Language::Unknown},
        {nullptr, "C.UTF-8", Language::Unknown},
        {nullptr, nullptr, Language::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLanguage::FromEnvironment(c.language, c.lang), c.expected)
            << (c.language ? c.language : "(unset)") << " / " << (c.lang ? c.lang : "(unset)");
}

TEST(DeviceLanguage, TheDesktopListWinsAndAnEmptyOneFallsBackToTheEnvironment) {
    const char* oldLanguage = std::getenv("LANGUAGE");
    const char* oldLang = std::getenv("LANG");
    const std::string savedLanguage = oldLanguage ? oldLanguage : "";
    const std::string savedLang = oldLang ? oldLang : "";
    unsetenv("LANGUAGE");
    setenv("LANG", "en_US.UTF-8", 1);

    DeviceLanguage::SetProvider([] { return std::vector<std::string>{"xx", "tr_TR"}; });
    EXPECT_EQ(DeviceLanguage::Get(), Language::Turkish);
    DeviceLanguage::SetProvider([] { return std::vector<std::string>{}; });
    EXPECT_EQ(DeviceLanguage::Get(), Language::English);
    DeviceLanguage::SetProvider({});
    EXPECT_EQ(DeviceLanguage::Get(), Language::English);

    if (oldLanguage) setenv("LANGUAGE", savedLanguage.c_str(), 1);
    if (oldLang) setenv("LANG", savedLang.c_str(), 1);
    else unsetenv("LANG");
}
