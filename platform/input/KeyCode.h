#pragma once
// Physical keys, numbered by their position on the keyboard (the USB keyboard usage numbers), not by the character
// they type: "W" is the key left of "E" on every layout, so movement keys stay where the hand is. Each key has a
// fixed identifier name ("A", "7", "Space", "LeftArrow") used in map files, replays and key texts; what the
// current layout prints on the key cap is KeyboardLayout's business.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class KeyCode : uint16_t {
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    LeftBracket = 47,
    RightBracket = 48,
    Backslash = 49,
    Semicolon = 51,
    Apostrophe = 52,
    Grave = 53,
    Comma = 54,
    Period = 55,
    Slash = 56,
    CapsLock = 57,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70,
    ScrollLock = 71,
    PauseBreak = 72,
    Insert = 73,
    Home = 74,
    PageUp = 75,
    Delete = 76,
    End = 77,
    PageDown = 78,
    RightArrow = 79,
    LeftArrow = 80,
    DownArrow = 81,
    UpArrow = 82,
    NumLock = 83,
    KeypadDivide = 84,
    KeypadMultiply = 85,
    KeypadMinus = 86,
    KeypadPlus = 87,
    KeypadEnter = 88,
    Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    KeypadPeriod = 99,
    NonUSBackslash = 100,
    Menu = 101,
    KeypadEquals = 103,
    LeftControl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    LeftSuper = 227,
    RightControl = 228,
    RightShift = 229,
    RightAlt = 230,
    RightSuper = 231,
};

// Codes below this bound fit the keyboard's state tables.
inline constexpr int KeyCodeLimit = 256;

struct KeyCodes {
    // The identifier name: letters "A".."Z", digits "0".."9", "Space", "Enter", "LeftArrow", "F1", "Keypad7", ...
    // Empty for None and for numbers that name no key.
    static std::string_view Name(KeyCode key);
    // The key of an identifier name (exact, case-sensitive); none for anything else.
    static std::optional<KeyCode> FromName(std::string_view name);
    // Every named key, in code order.
    static std::span<const KeyCode> All();
    static bool IsValid(KeyCode key) { return !Name(key).empty(); }
};

}  // namespace platform
