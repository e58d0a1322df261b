#pragma once
// Something that comes back when the player respawns at the checkpoint it is assigned to (auto-respawning
// hazards and objects). The level manager finds these among the scene's components and assigns them.

namespace GameEngine {

class Character;
class CheckPoint;

class Respawnable {
public:
    virtual ~Respawnable() = default;
    virtual void OnPlayerRespawn(CheckPoint& checkpoint, Character& player) = 0;
};

}  // namespace GameEngine
