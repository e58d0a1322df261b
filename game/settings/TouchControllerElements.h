#pragma once
// The custom controller the on-screen controls could drive through the action maps ("TouchController", source
// id 0) and its element ids. The game's touch controls talk to the input manager instead; the table is kept so the
// input content and the code name the same elements.

namespace GameEngine {

struct TouchControllerElements {
    static constexpr const char* Name = "TouchController";
    static constexpr int SourceId = 0;

    struct Axes {
        static constexpr int Horizontal = 0;
        static constexpr int Vertical = 1;
    };
    struct Buttons {
        static constexpr int Jump = 2;
        static constexpr int Jetpack = 3;
        static constexpr int Run = 4;
        static constexpr int Dash = 5;
        static constexpr int Shoot = 6;
        static constexpr int Reload = 7;
    };
};

}  // namespace GameEngine
