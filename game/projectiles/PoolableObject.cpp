/*
 * Counts a lifetime down from each activation and ends it through the virtual Destroy, so a
 * derived type can add its own ending.
 */
#include "game/projectiles/PoolableObject.h"

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

void PoolableObject::OnEnable() { _lifeLeft = LifeTime; }

void PoolableObject::Update() {
    if (LifeTime <= 0.0f) return;
    _lifeLeft -= platform::Time::DeltaTime();
    if (_lifeLeft <= 0.0f) Destroy();
}

void PoolableObject::Destroy() { GetGameObject().SetActive(false); }

}  // namespace GameEngine
