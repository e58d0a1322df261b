#pragma once
// An object that hides instead of dying: its health hands it the kill, and it comes back after a timer or,
// without a timer, when the player respawns at the checkpoint it is assigned to.

#include <vector>

#include "game/level/Respawnable.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class BoxCollider;
class Renderer;
}

namespace GameEngine {

class AutoRespawn : public platform::Component, public Respawnable {
public:
    /// Come back when the player respawns at this object's checkpoint.
    bool RespawnOnPlayerRespawn = true;
    /// On that respawn, move back to where the object was when it started.
    bool RepositionToInitOnPlayerRespawn = false;
    /// s of game time before coming back on its own; 0 or less means no timer (the object is deactivated).
    float AutoRespawnDuration = 0.0f;
    /// Effect template created when the object comes back on its timer; empty for none.
    platform::TemplateRef RespawnEffect;
    /// Sound played when it comes back on its timer; empty for none.
    platform::AssetPath RespawnSfx;
    /// 0..1, volume of that sound.
    float RespawnSfxVolume = 1.0f;
    /// Calls made every time the object comes back.
    platform::ActionList OnRevive;

    void Start() override;
    void Update() override;

    void OnPlayerRespawn(CheckPoint& checkpoint, Character& player) override;
    virtual void Kill();
    virtual void Revive();
    virtual void InstantiateRespawnEffect();
    virtual void PlayRespawnSound();

    bool Reviving() const { return _reviving; }
    double TimeOfDeath() const { return _timeOfDeath; }

protected:
    std::vector<platform::Ref<platform::Component>> _otherComponents;
    platform::Ref<platform::BoxCollider> _collider;
    platform::Ref<platform::Renderer> _renderer;
    platform::Vector3 _initialPosition;
    bool _reviving = false;
    double _timeOfDeath = 0.0;
};

}  // namespace GameEngine
