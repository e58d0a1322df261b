#pragma once
// The debug drawings of the running engine: lines in world space, each kept for a span of game time, that the
// window draws over the world and that headless tests read back. Off until someone switches it on (the window's
// debug key, a test), and then still cheap: the buffer is reserved once and a full buffer drops new lines rather
// than grow, so a frame that draws allocates nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"

namespace platform {

struct DebugLine {
    Vector3 From;
    Vector3 To;
    Color LineColor = Color::White();
    double ExpiresAt = 0.0;   ///< s of game time from which the line is no longer drawn
    uint64_t Frame = 0;       ///< the frame it was added in: it is drawn at least in that one
};

class DebugLines : public EngineSystem {
public:
    /// Lines kept at once; a controller casts some 40 rays a frame, so this holds a few hundred characters.
    static constexpr size_t DefaultCapacity = 8192;

    DebugLines();
    ~DebugLines() override;

    // The current engine's drawings, or nullptr when it has none (nothing is created: a run that never switched
    // drawing on pays one compare per call). Cached per engine, so a probe ray can ask every time.
    static DebugLines* Current() {
        Engine* e = Engine::Current();
        return e && e == s_cachedEngine ? s_cached : Lookup(e);
    }
    // Whether lines are recorded now on the current engine.
    static bool DrawingEnabled() {
        const DebugLines* lines = Current();
        return lines && lines->_enabled;
    }

    // Switching off forgets every line at once.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    // Adds a line drawn from now for `duration` s of game time (0 or less: this frame only). Nothing while
    // switched off; false when the buffer is full (the line is counted in Dropped()).
    bool Add(Vector3 from, Vector3 to, Color color, float duration = 0.0f);

    std::span<const DebugLine> Lines() const { return _lines; }
    size_t Capacity() const { return _capacity; }
    // Lines refused because the buffer was full, since the start.
    uint64_t Dropped() const { return _dropped; }
    // A new capacity (forgets the lines); meant for set-up, not for a running frame.
    void SetCapacity(size_t capacity);
    void Clear() { _lines.clear(); }

    // Frame step 2, before anything of the new frame draws: lines whose time is over go.
    void OnInput() override;

private:
    static DebugLines* Lookup(Engine* engine);
    static Engine* s_cachedEngine;
    static DebugLines* s_cached;

    std::vector<DebugLine> _lines;
    size_t _capacity = DefaultCapacity;
    uint64_t _dropped = 0;
    bool _enabled = false;
    bool _warnedFull = false;
};

}  // namespace platform
