/*
 * Holds references to numbered copies of one template and hands out the first that is not active
 * in the hierarchy. Start or the first request fills the pool once; after that it grows by one
 * copy per request that finds none free, if allowed.
 */
#include "game/projectiles/SimpleObjectPooler.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

platform::GameObject* SimpleObjectPooler::AddCopy() {
    platform::GameObject* copy = ObjectToPool.Instantiate(GetTransform().Position(), GetTransform().Rotation());
    if (!copy) return nullptr;
    // Numbered, so replays and logs can tell the copies apart.
    copy->SetName(copy->Name() + " " + std::to_string(_pooled.size()));
    copy->SetActive(false);
    _pooled.emplace_back(copy);
    return copy;
}

void SimpleObjectPooler::FillPool() {
    if (_filled) return;
    // Set before the work, so neither an empty template nor a failed copy makes a later request
    // fill again.
    _filled = true;
    if (ObjectToPool.IsEmpty()) {
        if (!_toldNoTemplate)
            platform::Log::Warning("SimpleObjectPooler '" + GetGameObject().Name() +
                                   "': no ObjectToPool; it provides nothing");
        _toldNoTemplate = true;
        return;
    }
    // A negative PoolSize is taken as 0 here, because cast to size_t it would ask for an enormous
    // reservation.
    _pooled.reserve(static_cast<size_t>(PoolSize > 0 ? PoolSize : 0));
    for (int i = 0; i < PoolSize; ++i)
        if (!AddCopy()) return;
}

platform::GameObject* SimpleObjectPooler::GetPooledObject() {
    FillPool();
    for (const auto& pooled : _pooled)
        if (platform::GameObject* copy = pooled.Get(); copy && !copy->ActiveInHierarchy()) return copy;
    return PoolCanExpand && !ObjectToPool.IsEmpty() ? AddCopy() : nullptr;
}

}  // namespace GameEngine

namespace GameEngine {

int SimpleObjectPooler::OutCount() const {
    int out = 0;
    for (const auto& pooled : _pooled)
        if (const platform::GameObject* copy = pooled.Get(); copy && copy->ActiveInHierarchy()) ++out;
    return out;
}

}  // namespace GameEngine
