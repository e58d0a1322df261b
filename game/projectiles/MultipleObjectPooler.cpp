/*
 * Keeps one list of copies per entry of Pool and answers a request by choosing an entry, then
 * taking the first copy in it that is not active in the hierarchy. Filling happens once, from
 * Start or the first request, and gives _copies the length of Pool, so one index serves both. A
 * copy comes back simply by being deactivated; the pooler is not told of it.
 */
#include "game/projectiles/MultipleObjectPooler.h"

#include "platform/object/GameObject.h"

namespace GameEngine {

// One draw from the global generator seeds a private one, so later picks here leave the global
// sequence alone.
void MultipleObjectPooler::Awake() { _random.Seed(platform::Random::Global().NextUInt()); }

platform::GameObject* MultipleObjectPooler::AddCopy(size_t entry) {
    const MultipleObjectPoolerObject& e = Pool[entry];
    platform::GameObject* copy = e.ObjectToPool.Instantiate(GetTransform().Position(), GetTransform().Rotation());
    if (!copy) return nullptr;
    // The size is read before the copy is added, so the first copy of an entry ends in " 0".
    copy->SetName(copy->Name() + " " + std::to_string(_copies[entry].size()));
    copy->SetActive(false);
    _copies[entry].emplace_back(copy);
    return copy;
}

void MultipleObjectPooler::FillPool() {
    if (_filled) return;
    _filled = true;
    // Sized once, so Pool must keep its length from here on: indices are checked against Pool and
    // then used in _copies.
    _copies.resize(Pool.size());
    for (size_t e = 0; e < Pool.size(); ++e)
        if (!Pool[e].ObjectToPool.IsEmpty())
            for (int i = 0; i < Pool[e].PoolSize; ++i)
                if (!AddCopy(e)) break;
}

platform::GameObject* MultipleObjectPooler::FromEntry(size_t entry) {
    if (entry >= Pool.size() || !Pool[entry].Enabled || Pool[entry].ObjectToPool.IsEmpty()) return nullptr;
    for (const auto& pooled : _copies[entry])
        if (platform::GameObject* copy = pooled.Get(); copy && !copy->ActiveInHierarchy()) return copy;
    return Pool[entry].PoolCanExpand ? AddCopy(entry) : nullptr;
}

// Both passes must apply the same filter and weights, or the draw would not match the walk. With
// sizes 5, 3 and 2 weighted by size and _last at 0, the total is 5; a pick of 3 becomes 0 after
// entry 1 and -2 after entry 2, so entry 2 is chosen. A single entry may repeat, since barring it
// would leave nothing.
int MultipleObjectPooler::PickRandom() {
    int total = 0;
    for (size_t e = 0; e < Pool.size(); ++e)
        if (Pool[e].Enabled && (CanPoolSameObjectTwice || static_cast<int>(e) != _last || Pool.size() == 1))
            total += PoolingMethod == PoolingMethods::RandomPoolSizeBased ? std::max(0, Pool[e].PoolSize) : 1;
    if (total <= 0) return -1;
    int pick = _random.Range(0, total);
    for (size_t e = 0; e < Pool.size(); ++e) {
        if (!Pool[e].Enabled || (!CanPoolSameObjectTwice && static_cast<int>(e) == _last && Pool.size() != 1)) continue;
        pick -= PoolingMethod == PoolingMethods::RandomPoolSizeBased ? std::max(0, Pool[e].PoolSize) : 1;
        if (pick < 0) return static_cast<int>(e);
    }
    return -1;
}

platform::GameObject* MultipleObjectPooler::GetPooledObject() {
    FillPool();
    platform::GameObject* found = nullptr;
    switch (PoolingMethod) {
        case PoolingMethods::OriginalOrder:
            for (size_t e = 0; e < Pool.size() && !found; ++e)
                if ((found = FromEntry(e))) _last = static_cast<int>(e);
            break;
        case PoolingMethods::OriginalOrderSequential:
            for (size_t tried = 0; tried < Pool.size() && !found; ++tried) {
                const size_t e = static_cast<size_t>(_next) % Pool.size();
                // Advanced before the attempt, so an entry with nothing to give is passed over and
                // the next request starts after the last one tried. With three entries and _next
                // at 2, the order tried is 2, 0, 1.
                _next = static_cast<int>((e + 1) % Pool.size());
                if ((found = FromEntry(e))) _last = static_cast<int>(e);
            }
            break;
        case PoolingMethods::RandomBetweenObjects:
        case PoolingMethods::RandomPoolSizeBased:
            // There is one draw per request: if the chosen entry has no copy to give, the caller
            // gets none, and _last keeps its value.
            if (const int e = PickRandom(); e >= 0 && (found = FromEntry(static_cast<size_t>(e)))) _last = e;
            break;
    }
    return found;
}

}  // namespace GameEngine

namespace GameEngine {

int MultipleObjectPooler::CopyCount() const {
    int copies = 0;
    for (const auto& entry : _copies) copies += static_cast<int>(entry.size());
    return copies;
}

int MultipleObjectPooler::OutCount() const {
    int out = 0;
    for (const auto& entry : _copies)
        for (const auto& pooled : entry)
            if (const platform::GameObject* copy = pooled.Get(); copy && copy->ActiveInHierarchy()) ++out;
    return out;
}

}  // namespace GameEngine
