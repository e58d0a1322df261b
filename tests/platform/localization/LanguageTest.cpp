// The language enumeration: its numbers are stored by settings and named by content, so they are pinned here,
// and locale names from the desktop and the environment map onto it without asking the process locale.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/localization/Language.h"

using platform::Language;
using platform::Languages;

TEST(Language, TheShippedLanguagesKeepTheirNumbers) {
    // Stored settings hold these numbers: a renumbering would switch every player's language.
    EXPECT_EQ(static_cast<int>(Language::English), 10);
    EXPECT_EQ(static_cast<int>(Language::Turkish), 37);
}

TEST(Language, EveryMemberIsListedOnceInNumberOrderWithAUniqueNameAndCode) {
    std::set<std::string> names, codes;
    int expected = 0;
    for (const platform::LanguageInfo& info : Languages::All()) {
        EXPECT_EQ(static_cast<int>(info.Value), expected++) << info.Name;
        EXPECT_TRUE(names.insert(std::string(info.Name)).second) << info.Name;
        if (!info.Code.empty()) {
            EXPECT_TRUE(codes.insert(std::string(info.Code)).second) << info.Code;
        }
        EXPECT_EQ(Languages::FromName(info.Name), info.Value);
        EXPECT_EQ(Languages::NameOf(info.Value), info.Name);
    }
    EXPECT_EQ(Languages::All().back().Value, Language::Unknown);
}

TEST(Language, NamesAreExactMemberNames) {
    EXPECT_EQ(Languages::FromName("Turkish"), Language::Turkish);
    EXPECT_FALSE(Languages::FromName("turkish"));
    EXPECT_FALSE(Languages::FromName("tr"));
    EXPECT_FALSE(Languages::FromName(""));
    EXPECT_EQ(Languages::NameOf(static_cast<Language>(999)), "Unknown");
}

TEST(Language, LocaleNamesGiveTheirLanguage) {
    struct Case {
        const char* locale;
        Language expected;
    };
    const Case cases[] = {
        {"tr", Language::Turkish},
        {"tr_TR.UTF-8", Language::Turkish},
        {"tr-TR", Language::Turkish},
        {"TR_tr", Language::Turkish},          // the code's case does not matter
        {"en_GB.ISO-8859-1@euro", Language::English},
        {"nb_NO", Language::Norwegian},        // Bokmål and Nynorsk are both the Norwegian member
        {"nn", Language::Norwegian},
        {"sr_RS@latin", Language::SerboCroatian},
        {"iw_IL", Language::Hebrew},           // the code older systems still report
        {"C", Language::Unknown},
        {"POSIX", Language::Unknown},
        {"C.UTF-8", Language::Unknown},
        {"", Language::Unknown},
        {"xx_YY", Language::Unknown},
        {"english", Language::Unknown},        // a name is not a code
    };
    for (const Case& c : cases) EXPECT_EQ(Languages::FromLocale(c.locale), c.expected) << c.locale;
}
