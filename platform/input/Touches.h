#pragma once
// The fingers on the touch screen of the current engine. Each touch keeps its id from the frame it begins to the
// frame it ends or is cancelled (shown in that phase for one frame, then gone); positions are window pixels with
// the origin bottom left and y growing upward. Touches are listed in the order they began.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int Id = 0;
    Vector2 Position;        ///< pixels, y up
    Vector2 DeltaPosition;   ///< pixels moved since the last frame; zero in the frame it began
    Vector2 StartPosition;   ///< where it began
    TouchPhase Phase = TouchPhase::Began;
};

class Touches {
public:
    // The current engine's touches; an empty set when no engine runs.
    static Touches& Current();

    int Count() const { return static_cast<int>(_touches.size()); }
    // The touch at `index` in began order; index must be below Count().
    const Touch& Get(int index) const { return _touches[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& All() const { return _touches; }
    // The touch with that id, or nullptr.
    const Touch* Find(int id) const;

    // Whether the device has a touch screen. The window backend sets it from the system; tests and replays set it
    // to try the touch controls on a desktop machine.
    bool Supported() const { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }

    static std::string_view PhaseName(TouchPhase phase);

private:
    friend class InputSystem;
    Touch* FindMutable(int id);
    void BeginFrame();
    // False when the event does not apply (begin of a touch that is down, move or end of an unknown one).
    bool Begin(int id, Vector2 position);
    bool Move(int id, Vector2 position);
    // Without a position the touch ends where it last was.
    bool End(int id, const Vector2* position, bool cancelled);

    std::vector<Touch> _touches;
    bool _supported = false;
};

}  // namespace platform
