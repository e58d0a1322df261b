/*
 * Pools path tweens: CreatePath refills a dead slot or grows the list, and Advance steps live ones
 * by index. _busy links the two, holding the slot being advanced and SIZE_MAX between passes. A
 * handle resolves only while its tween is alive with the same generation.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/time/Time.h"

namespace platform {

TweenSystem* TweenSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetSystem<TweenSystem>() : nullptr;
}

TweenHandle TweenSystem::CreatePath(GameObject& target, std::span<const Vector3> points,
                                    const PathTweenSettings& settings) {
    PathTween* tween = nullptr;
    // The busy slot is skipped even when dead, because its own Advance is still running.
    for (size_t i = 0; i < _tweens.size() && !tween; ++i)
        if (!_tweens[i]->_alive && i != _busy) tween = _tweens[i].get();
    if (!tween) {
        _tweens.push_back(std::make_unique<PathTween>());
        tween = _tweens.back().get();
    }
    tween->Reset(target, points, settings);
    // Otherwise slot 5, refilled while slot 2 is busy, would already move in this pass.
    tween->_waitsForNextPass = _busy != SIZE_MAX;
    return TweenHandle(tween, tween->_generation);
}

void TweenSystem::Advance(float dt) {
    // Tweens made by a notice during this pass start with the next one.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // This reference survives a push_back made by a notice, since only the unique_ptrs move.
        PathTween& tween = *_tweens[i];
        if (!tween._alive) continue;
        if (tween._waitsForNextPass) {
            tween._waitsForNextPass = false;
            continue;
        }
        _busy = i;
        tween.Advance(dt);
    }
    _busy = SIZE_MAX;
}

void TweenSystem::OnUpdate() { Advance(Time::DeltaTime()); }

void TweenSystem::KillAll() {
    for (auto& tween : _tweens) tween->Kill();
}

int TweenSystem::AliveCount() const {
    int alive = 0;
    for (const auto& tween : _tweens) alive += tween->_alive ? 1 : 0;
    return alive;
}

}  // namespace platform
