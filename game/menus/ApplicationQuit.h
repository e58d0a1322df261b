#pragma once
// The game's request to end the application (the start menu's quit). The window and headless loops read it once
// a frame and stop; nothing else ends a run from inside the game.

namespace GameEngine {

class ApplicationQuit {
public:
    ApplicationQuit() = delete;
    static void Request() { _requested = true; }
    static bool Requested() { return _requested; }
    // For tests and a new run in the same process.
    static void Clear() { _requested = false; }

private:
    static inline bool _requested = false;
};

}  // namespace GameEngine
