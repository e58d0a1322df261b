// The keys the keyboard menu may assign: letters, digits and Space, each named as the input service names keys.

#include "game/settings/PermittedKeyboardKeys.h"

#include <gtest/gtest.h>

#include "platform/input/KeyCode.h"

namespace {

using GameEngine::PermittedKeyboardKeys;

TEST(PermittedKeyboardKeys, LettersDigitsAndSpaceOnly) {
    // 26 letters, 10 digits and Space.
    EXPECT_EQ(PermittedKeyboardKeys::Keys().size(), 37u);
    EXPECT_EQ(PermittedKeyboardKeys::TextOf("Q"), "Q");
    EXPECT_EQ(PermittedKeyboardKeys::TextOf("7"), "7");
    EXPECT_EQ(PermittedKeyboardKeys::TextOf("Space"), "SPC");
    for (const char* refused : {"LeftArrow", "Enter", "Escape", "q", "Keypad7", "F1", ""}) {
        EXPECT_FALSE(PermittedKeyboardKeys::Contains(refused)) << refused;
        EXPECT_FALSE(PermittedKeyboardKeys::TextOf(refused).has_value()) << refused;
    }
}

TEST(PermittedKeyboardKeys, EveryNameIsAKeyOfTheInputService) {
    // A name the service never produces could never be matched, and the key would silently be unassignable.
    for (const auto& [name, text] : PermittedKeyboardKeys::Keys()) {
        const auto key = platform::KeyCodes::FromName(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(platform::KeyCodes::Name(*key), name);
    }
}

}  // namespace
