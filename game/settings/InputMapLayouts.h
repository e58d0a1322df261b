#pragma once
// The layouts of the action maps per controller kind. The keyboard has two: the remapping menu edits "Player1".

namespace GameEngine {

struct InputMapLayouts {
    struct Keyboard {
        static constexpr int Default = 0;
        static constexpr int Player1 = 1;
    };
    struct Mouse {
        static constexpr int Default = 0;
    };
    struct Joystick {
        static constexpr int Default = 0;
    };
    struct CustomController {
        static constexpr int Default = 0;
    };
};

}  // namespace GameEngine
