#pragma once
// The ids of the game's input actions, as the actions table of the input content gives them
// (resources/Input/InputActions.json). Menus and key displays name actions by these numbers.

namespace GameEngine {

struct InputActionIds {
    static constexpr int Horizontal = 0;
    static constexpr int Vertical = 1;
    static constexpr int SecondaryHorizontal = 2;
    static constexpr int SecondaryVertical = 3;
    static constexpr int Pause = 12;
    static constexpr int SystemPause = 13;
    static constexpr int UIHorizontal = 14;
    static constexpr int UIVertical = 15;
    static constexpr int UISubmit = 16;
    static constexpr int UICancel = 17;
    static constexpr int RotateCameraLeft = 30;
    static constexpr int RotateCameraRight = 31;
    static constexpr int Interact = 32;
};

}  // namespace GameEngine
