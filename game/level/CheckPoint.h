#pragma once
// A trigger volume that becomes the level's respawn point when the player walks into it. It places the player
// when it spawns there and tells the objects assigned to it that the player came back.

#include <vector>

#include "game/character/abilities/Character.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"

namespace GameEngine {

class Respawnable;

class CheckPoint : public platform::Component {
public:
    /// Facing given to the player when it is placed here.
    Character::FacingDirections FacingDirection = Character::FacingDirections::Forward;
    /// Sound played when the player makes this the current checkpoint (not again while it stays current).
    platform::AssetPath CheckPointSfx;
    /// 0..1, volume of CheckPointSfx.
    float CheckPointSfxVolume = 1.0f;
    /// Run when the player makes this the current checkpoint, with the chime (the glow of the shipped one).
    platform::ActionList OnReached;

    // Places the player on this checkpoint, then tells every assigned listener, in assignment order.
    virtual void SpawnPlayer(Character& player);
    // Appends; assignment running twice assigns twice.
    virtual void AssignObjectToCheckPoint(Respawnable& listener);
    // The assigned listeners still alive, in assignment order.
    std::vector<Respawnable*> Listeners() const;

    void OnTriggerEnter(platform::BoxCollider& other) override;

protected:
    struct Listener {
        // Guards the call: an assigned object may be destroyed before the player next respawns here.
        platform::Ref<platform::Component> Owner;
        Respawnable* Target = nullptr;
    };
    std::vector<Listener> _listeners;
};

}  // namespace GameEngine
