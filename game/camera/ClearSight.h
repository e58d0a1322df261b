#pragma once
// Sits on the camera: every frame casts a ray from the camera to the player and fades out whatever
// AutoTransparent object it crosses, fading back in the ones it no longer crosses.

#include <cstdint>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/events/EngineEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class AutoTransparent;

class ClearSight : public platform::Component, public EventListener<EngineEvent> {
public:
    // The engine's default ray layers: every layer but 2, which objects take to stay out of ray casts.
    static constexpr int32_t RayLayers = ~(int32_t{1} << 2);

    /// Seconds of game time an object takes to come back once the view is clear.
    float FadeInDuration = 0.0f;
    /// Seconds of game time an object takes to fade out once it hides the player.
    float FadeOutDuration = 0.0f;

    std::string TypeName() const override { return "ClearSight"; }

    // The objects this frame's ray crossed, nearest first; empty in a frame without a player.
    const std::vector<platform::Ref<AutoTransparent>>& CurrentHits() const { return _currentHits; }
    platform::GameObject* Player() const { return _player.Get(); }

    void OnKelEvent(EngineEvent engineEvent) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    // The level's player (the level manager's, else the object tagged "Player"); none until it is placed.
    void FindPlayer();

    platform::Ref<platform::GameObject> _player;
    std::vector<platform::Ref<AutoTransparent>> _previousHits;
    std::vector<platform::Ref<AutoTransparent>> _currentHits;
    std::vector<platform::RaycastHit> _hits;   ///< kept between frames so a steady frame allocates nothing
};

}  // namespace GameEngine
