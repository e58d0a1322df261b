/*
 * Holds the table of keys at compile time, along with its size and a search by code. KeyCodes
 * takes names, name lookups and the list of all keys from it, and KeyboardLayout copies the labels
 * as its starting set. Whether a key counts as valid also rests here: KeyCodes::IsValid asks for a
 * name, and a code without an entry has none, so Keyboard::Press and KeyboardLayout::SetLabel
 * ignore it.
 */
#pragma once
// The one table of named keys: code, identifier name and the text a US keyboard prints on the key. KeyCode and
// the default KeyboardLayout are both read from it, so a key added here is named everywhere at once.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace platform {

struct KeyTable {
    // The texts are views and own nothing, so they must point at storage that lasts as long as the
    // program, as the string literals below do.
    struct Entry {
        // Must be unique, as Find stops at the first match, and small enough for KeyboardLayout's
        // labels, which its constructor indexes by this code without a range check.
        KeyCode Key;
        // Must be unique and not empty: FromName returns the first entry that matches, and an
        // empty name would make IsValid reject the key.
        std::string_view Name;      // identifier name
        // May repeat, since FromName compares names and not labels: Backslash and NonUSBackslash
        // both show a single backslash.
        std::string_view UsLabel;   // shown on a US keyboard
    };

    // Kept in ascending code order, because KeyCodes::All promises that order and copies the
    // entries as they stand. Position is not code: A has code 4 at index 0 and Backslash has 49 at
    // index 45, but code 50 has no key, so Semicolon, 51, is at index 46. The array type is
    // deduced from the elements, which is why each one spells out Entry.
    static constexpr std::array Entries = {
        Entry{KeyCode::A, "A", "A"}, Entry{KeyCode::B, "B", "B"}, Entry{KeyCode::C, "C", "C"},
        Entry{KeyCode::D, "D", "D"}, Entry{KeyCode::E, "E", "E"}, Entry{KeyCode::F, "F", "F"},
        Entry{KeyCode::G, "G", "G"}, Entry{KeyCode::H, "H", "H"}, Entry{KeyCode::I, "I", "I"},
        Entry{KeyCode::J, "J", "J"}, Entry{KeyCode::K, "K", "K"}, Entry{KeyCode::L, "L", "L"},
        Entry{KeyCode::M, "M", "M"}, Entry{KeyCode::N, "N", "N"}, Entry{KeyCode::O, "O", "O"},
        Entry{KeyCode::P, "P", "P"}, Entry{KeyCode::Q, "Q", "Q"}, Entry{KeyCode::R, "R", "R"},
        Entry{KeyCode::S, "S", "S"}, Entry{KeyCode::T, "T", "T"}, Entry{KeyCode::U, "U", "U"},
        Entry{KeyCode::V, "V", "V"}, Entry{KeyCode::W, "W", "W"}, Entry{KeyCode::X, "X", "X"},
        Entry{KeyCode::Y, "Y", "Y"}, Entry{KeyCode::Z, "Z", "Z"},
        Entry{KeyCode::Digit1, "1", "1"}, Entry{KeyCode::Digit2, "2", "2"}, Entry{KeyCode::Digit3, "3", "3"},
        Entry{KeyCode::Digit4, "4", "4"}, Entry{KeyCode::Digit5, "5", "5"}, Entry{KeyCode::Digit6, "6", "6"},
        Entry{KeyCode::Digit7, "7", "7"}, Entry{KeyCode::Digit8, "8", "8"}, Entry{KeyCode::Digit9, "9", "9"},
        Entry{KeyCode::Digit0, "0", "0"},
        Entry{KeyCode::Enter, "Enter", "Enter"},
        Entry{KeyCode::Escape, "Escape", "Esc"},
        Entry{KeyCode::Backspace, "Backspace", "Backspace"},
        Entry{KeyCode::Tab, "Tab", "Tab"},
        Entry{KeyCode::Space, "Space", "Space"},
        Entry{KeyCode::Minus, "Minus", "-"},
        Entry{KeyCode::Equals, "Equals", "="},
        Entry{KeyCode::LeftBracket, "LeftBracket", "["},
        Entry{KeyCode::RightBracket, "RightBracket", "]"},
        Entry{KeyCode::Backslash, "Backslash", "\\"},
        Entry{KeyCode::Semicolon, "Semicolon", ";"},
        Entry{KeyCode::Apostrophe, "Apostrophe", "'"},
        Entry{KeyCode::Grave, "Grave", "`"},
        Entry{KeyCode::Comma, "Comma", ","},
        Entry{KeyCode::Period, "Period", "."},
        Entry{KeyCode::Slash, "Slash", "/"},
        Entry{KeyCode::CapsLock, "CapsLock", "Caps Lock"},
        Entry{KeyCode::F1, "F1", "F1"}, Entry{KeyCode::F2, "F2", "F2"}, Entry{KeyCode::F3, "F3", "F3"},
        Entry{KeyCode::F4, "F4", "F4"}, Entry{KeyCode::F5, "F5", "F5"}, Entry{KeyCode::F6, "F6", "F6"},
        Entry{KeyCode::F7, "F7", "F7"}, Entry{KeyCode::F8, "F8", "F8"}, Entry{KeyCode::F9, "F9", "F9"},
        Entry{KeyCode::F10, "F10", "F10"}, Entry{KeyCode::F11, "F11", "F11"}, Entry{KeyCode::F12, "F12", "F12"},
        Entry{KeyCode::PrintScreen, "PrintScreen", "Print Screen"},
        Entry{KeyCode::ScrollLock, "ScrollLock", "Scroll Lock"},
        Entry{KeyCode::PauseBreak, "PauseBreak", "Pause"},
        Entry{KeyCode::Insert, "Insert", "Insert"},
        Entry{KeyCode::Home, "Home", "Home"},
        Entry{KeyCode::PageUp, "PageUp", "Page Up"},
        Entry{KeyCode::Delete, "Delete", "Delete"},
        Entry{KeyCode::End, "End", "End"},
        Entry{KeyCode::PageDown, "PageDown", "Page Down"},
        Entry{KeyCode::RightArrow, "RightArrow", "Right"},
        Entry{KeyCode::LeftArrow, "LeftArrow", "Left"},
        Entry{KeyCode::DownArrow, "DownArrow", "Down"},
        Entry{KeyCode::UpArrow, "UpArrow", "Up"},
        Entry{KeyCode::NumLock, "NumLock", "Num Lock"},
        Entry{KeyCode::KeypadDivide, "KeypadDivide", "Keypad /"},
        Entry{KeyCode::KeypadMultiply, "KeypadMultiply", "Keypad *"},
        Entry{KeyCode::KeypadMinus, "KeypadMinus", "Keypad -"},
        Entry{KeyCode::KeypadPlus, "KeypadPlus", "Keypad +"},
        Entry{KeyCode::KeypadEnter, "KeypadEnter", "Keypad Enter"},
        Entry{KeyCode::Keypad1, "Keypad1", "Keypad 1"}, Entry{KeyCode::Keypad2, "Keypad2", "Keypad 2"},
        Entry{KeyCode::Keypad3, "Keypad3", "Keypad 3"}, Entry{KeyCode::Keypad4, "Keypad4", "Keypad 4"},
        Entry{KeyCode::Keypad5, "Keypad5", "Keypad 5"}, Entry{KeyCode::Keypad6, "Keypad6", "Keypad 6"},
        Entry{KeyCode::Keypad7, "Keypad7", "Keypad 7"}, Entry{KeyCode::Keypad8, "Keypad8", "Keypad 8"},
        Entry{KeyCode::Keypad9, "Keypad9", "Keypad 9"}, Entry{KeyCode::Keypad0, "Keypad0", "Keypad 0"},
        Entry{KeyCode::KeypadPeriod, "KeypadPeriod", "Keypad ."},
        Entry{KeyCode::NonUSBackslash, "NonUSBackslash", "\\"},
        Entry{KeyCode::Menu, "Menu", "Menu"},
        Entry{KeyCode::KeypadEquals, "KeypadEquals", "Keypad ="},
        Entry{KeyCode::LeftControl, "LeftControl", "Left Ctrl"},
        Entry{KeyCode::LeftShift, "LeftShift", "Left Shift"},
        Entry{KeyCode::LeftAlt, "LeftAlt", "Left Alt"},
        Entry{KeyCode::LeftSuper, "LeftSuper", "Left Super"},
        Entry{KeyCode::RightControl, "RightControl", "Right Ctrl"},
        Entry{KeyCode::RightShift, "RightShift", "Right Shift"},
        Entry{KeyCode::RightAlt, "RightAlt", "Right Alt"},
        Entry{KeyCode::RightSuper, "RightSuper", "Right Super"},
    };
    // Follows the table, 106 entries here, so the array in AllKeys grows with it.
    static constexpr std::size_t Size = Entries.size();

    // Searches from the start, since the gaps in the codes rule out using a code as an index. The
    // pointer leads into the static table, so callers never free it.
    static const Entry* Find(KeyCode key) {
        for (const auto& e : Entries)
            if (e.Key == key) return &e;
        // None and unused numbers such as 50 or 102 end here.
        return nullptr;
    }
};

}  // namespace platform
