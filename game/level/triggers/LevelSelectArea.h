#pragma once
// A spot in the level selection scene that leads to one level of the progress list: hidden when that level
// is not in the list, it plays a particle effect while something stands in it and loads the level on demand.

#include <cstdint>
#include <string>

#include "game/level/progress/ProgressScene.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class BoxCollider;
class GameObject;
class ParticleSystem;
}

namespace GameEngine {

class LevelSelectArea : public platform::Component {
public:
    /// Find the level by its global scene index (LevelIndex) rather than by LevelName.
    bool FindLevelWithIndex = true;
    /// Global scene index in progress order; -1 for none.
    int32_t LevelIndex = -1;
    /// Scene name, used when FindLevelWithIndex is false.
    std::string LevelName;
    /// Particle effect spawned at the area on the first entry and replayed afterwards; empty for none.
    platform::TemplateRef ParticleOnEnter;
    /// Object that shows the level's number; shown when the area may be used.
    platform::Ref<platform::GameObject> NumberContainer;
    /// Played at the area when it loads its level; empty for none.
    platform::AssetPath LevelEndSfx;
    /// 0..1, volume of LevelEndSfx.
    float LevelEndSfxVolume = 1.0f;

    void Start() override;
    void OnTriggerEnter(platform::BoxCollider& collider) override;
    void OnTriggerExit(platform::BoxCollider& collider) override;
    // Loads the area's level through the loading screen; bound to an authored action of the scene.
    void GotoLevel();
    // Always true in this game.
    virtual bool CheckConditions() const { return true; }

    // The level the area leads to (found when started), and the spawned effect.
    const ProgressScene* Scene() const { return _hasScene ? &_scene : nullptr; }
    platform::ParticleSystem* SpawnedParticles() const { return _particles.Get(); }

private:
    ProgressScene _scene;
    bool _hasScene = false;
    platform::Ref<platform::ParticleSystem> _particles;
};

}  // namespace GameEngine
