#pragma once
// A trigger volume that becomes the level's respawn point when the player walks into it. It places the player
// when it spawns there and tells the objects assigned to it that the player came back.

#include <vector>

#include "game/character/abilities/Character.h"
#include "platform/object/Component.h"

namespace GameEngine {

class Respawnable;

class CheckPoint : public platform::Component {
public:
    /// Facing given to the player when it is placed here.
    Character::FacingDirections FacingDirection = Character::FacingDirections::Forward;

    // Places the player on this checkpoint, then tells every assigned listener, in assignment order.
    virtual void SpawnPlayer(Character& player);
    // Appends; assignment running twice assigns twice.
    virtual void AssignObjectToCheckPoint(Respawnable& listener);
    const std::vector<Respawnable*>& Listeners() const { return _listeners; }

    void OnTriggerEnter(platform::BoxCollider& other) override;

protected:
    // Raw pointers: listeners are components of the same level scene, which dies with this checkpoint.
    std::vector<Respawnable*> _listeners;
};

}  // namespace GameEngine
