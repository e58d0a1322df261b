#include "platform/debug/DebugLines.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

Engine* DebugLines::s_cachedEngine = nullptr;
DebugLines* DebugLines::s_cached = nullptr;

DebugLines::DebugLines() {
    _lines.reserve(_capacity);
    // A lookup made before this existed cached "none".
    s_cachedEngine = nullptr;
}

DebugLines::~DebugLines() {
    if (s_cached == this) s_cached = nullptr;
    s_cachedEngine = nullptr;
}

DebugLines* DebugLines::Lookup(Engine* engine) {
    s_cachedEngine = engine;
    s_cached = engine ? engine->FindSystem<DebugLines>() : nullptr;
    return s_cached;
}

void DebugLines::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _lines.clear();
}

bool DebugLines::Add(Vector3 from, Vector3 to, Color color, float duration) {
    if (!_enabled) return false;
    if (_lines.size() >= _capacity) {
        ++_dropped;
        if (!_warnedFull) {
            _warnedFull = true;
            Log::Warning("debug drawing: more than " + std::to_string(_capacity) +
                         " lines at once; the lines past that are not drawn");
        }
        return false;
    }
    const Clock& clock = Time::Current();
    const double lifetime = duration > 0.0f ? static_cast<double>(duration) : 0.0;
    _lines.push_back({from, to, color, clock.GameTime + lifetime, clock.FrameCount});
    return true;
}

void DebugLines::SetCapacity(size_t capacity) {
    _capacity = capacity;
    _lines.clear();
    _lines.shrink_to_fit();
    _lines.reserve(capacity);
}

void DebugLines::OnInput() {
    if (_lines.empty()) return;
    const Clock& clock = Time::Current();
    // A line lives through the frame it was added in, then while game time has not reached its end: a paused game
    // (time scale 0) keeps timed lines and still drops the per-frame ones.
    std::erase_if(_lines, [&](const DebugLine& l) { return l.Frame < clock.FrameCount && clock.GameTime >= l.ExpiresAt; });
}

}  // namespace platform
