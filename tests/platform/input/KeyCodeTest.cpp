#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::KeyCode;
using platform::KeyCodes;

TEST(KeyCode, EveryNamedKeyRoundTripsThroughItsName) {
    std::set<std::string> names;
    for (KeyCode key : KeyCodes::All()) {
        const std::string name(KeyCodes::Name(key));
        ASSERT_FALSE(name.empty()) << static_cast<int>(key);
        EXPECT_EQ(KeyCodes::FromName(name), key) << name;
        EXPECT_TRUE(names.insert(name).second) << "two keys are called " << name;
        EXPECT_LT(static_cast<int>(key), platform::KeyCodeLimit);
    }
}

TEST(KeyCode, LettersDigitsAndSpaceUseTheNamesTheKeyTablesExpect) {
    // The remapping menus allow exactly these 37 keys by name: A..Z, 0..9 and Space.
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(KeyCodes::FromName(std::string(1, c))) << c;
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(KeyCodes::FromName(std::string(1, c))) << c;
    EXPECT_EQ(KeyCodes::FromName("Space"), KeyCode::Space);
    // Digits are named by what they print, in keyboard order 1..9 then 0.
    EXPECT_EQ(KeyCodes::Name(KeyCode::Digit0), "0");
    EXPECT_EQ(KeyCodes::Name(KeyCode::Digit7), "7");
    EXPECT_EQ(static_cast<int>(KeyCode::Digit0), static_cast<int>(KeyCode::Digit9) + 1);
}

TEST(KeyCode, UnknownNamesAndCodesNameNothing) {
    EXPECT_FALSE(KeyCodes::FromName(""));
    EXPECT_FALSE(KeyCodes::FromName("a"));          // names are case-sensitive
    EXPECT_FALSE(KeyCodes::FromName("Spacebar"));
    EXPECT_EQ(KeyCodes::Name(KeyCode::None), "");
    EXPECT_EQ(KeyCodes::Name(static_cast<KeyCode>(50)), "");   // a gap in the numbering
    EXPECT_FALSE(KeyCodes::IsValid(static_cast<KeyCode>(999)));
}
