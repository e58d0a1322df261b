#pragma once
// The engine's tweens: makes path tweens, hands out handles to them and advances every live one once a frame by
// scaled game time (frame step 5, right after the components' Update), so tweens freeze with the game and what
// they move is in place before sequences and LateUpdate look. Tweens are kept and reused: making one in play
// allocates only when more are alive than ever before, and a steady update allocates nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/tween/PathTween.h"

namespace platform {

class GameObject;

// A tween that may have ended: reads as none once it is killed or completed and reused.
class TweenHandle {
public:
    TweenHandle() = default;
    PathTween* Get() const { return _tween && _tween->_alive && _tween->_generation == _generation ? _tween : nullptr; }
    PathTween* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { _tween = nullptr; }

private:
    friend class TweenSystem;
    TweenHandle(PathTween* tween, uint32_t generation) : _tween(tween), _generation(generation) {}
    PathTween* _tween = nullptr;
    uint32_t _generation = 0;
};

class TweenSystem : public EngineSystem {
public:
    // The system of the current engine (made on first use); none without an engine.
    static TweenSystem* Current();

    // A path tween moving `target` through `points`, playing from the next frame (or at once after ForceInit).
    TweenHandle CreatePath(GameObject& target, std::span<const Vector3> points, const PathTweenSettings& settings);

    // Every live tween by `dt` seconds of game time, in the order they were made.
    void Advance(float dt);
    void OnUpdate() override;

    void KillAll();
    int AliveCount() const;

private:
    std::vector<std::unique_ptr<PathTween>> _tweens;
    size_t _busy = SIZE_MAX;   // the tween being advanced, not to be reused from inside its own notices
};

}  // namespace platform
