#include "platform/input/KeyboardLayout.h"

#include <gtest/gtest.h>

using platform::KeyboardLayout;
using platform::KeyCode;
using platform::KeyCodes;

TEST(KeyboardLayout, UsLayoutNamesKeysAsPrintedOnThem) {
    const KeyboardLayout& us = KeyboardLayout::UsQwerty();
    EXPECT_EQ(us.Label(KeyCode::Escape), "Esc");
    EXPECT_EQ(us.Label(KeyCode::LeftShift), "Left Shift");
    EXPECT_EQ(us.Label(KeyCode::Minus), "-");
    EXPECT_EQ(us.Label(KeyCode::Keypad7), "Keypad 7");
    EXPECT_EQ(us.Label(KeyCode::None), "");
    for (KeyCode key : KeyCodes::All()) EXPECT_FALSE(us.Label(key).empty()) << KeyCodes::Name(key);
}

TEST(KeyboardLayout, RelabelledKeysChangeTheirTextButNotTheirIdentity) {
    // On a French keyboard the key in the US "A" position prints "Q".
    KeyboardLayout french;
    french.SetName("FR");
    french.SetLabel(KeyCode::A, "Q");
    french.SetLabel(KeyCode::Q, "A");
    EXPECT_EQ(french.Label(KeyCode::A), "Q");
    EXPECT_EQ(french.Label(KeyCode::Q), "A");
    EXPECT_EQ(KeyCodes::Name(KeyCode::A), "A");
    // An empty label falls back to the identifier name rather than showing nothing.
    french.SetLabel(KeyCode::Escape, "");
    EXPECT_EQ(french.Label(KeyCode::Escape), "Escape");
    // Unnamed codes are ignored.
    french.SetLabel(static_cast<KeyCode>(50), "x");
    EXPECT_EQ(french.Label(static_cast<KeyCode>(50)), "");
}
