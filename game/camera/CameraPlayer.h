#pragma once
// Where the camera helpers find the level's player: the level manager's once it is placed and active, else the
// active object tagged "Player" (scenes without a level manager place the player directly). Neither exists
// before the level has placed its player, so callers ask again each frame until they get one.

namespace platform {
class GameObject;
}

namespace GameEngine {

class CameraPlayer {
public:
    CameraPlayer() = delete;

    static constexpr const char* PlayerTag = "Player";

    // nullptr while there is no player yet.
    static platform::GameObject* Find();
};

}  // namespace GameEngine
