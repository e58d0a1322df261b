#pragma once
// Base of objects handed out by an object pool: Destroy() deactivates the object, which returns it to its pool
// (a pool hands out inactive copies). With a LifeTime it returns itself that long after each activation, counted
// in game time by its own update rather than a delayed call, so a busy pool allocates nothing per shot.

#include "platform/object/Component.h"
#include "platform/scene/ActionList.h"

namespace GameEngine {

class PoolableObject : public platform::Component {
public:
    /// s after each activation at which the object returns itself to its pool; 0 or below: never.
    float LifeTime = 0.0f;
    /// Run by the spawner each time it hands this object out, once it is placed and active.
    platform::ActionList OnSpawnComplete;

    void OnEnable() override;
    void Update() override;

    // Back to the pool: the object is deactivated.
    virtual void Destroy();

    float LifeLeft() const { return _lifeLeft; }

private:
    float _lifeLeft = 0.0f;
};

}  // namespace GameEngine
