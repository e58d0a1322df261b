#pragma once
// One waypoint of a Bezier path with its two handles: cp[0] shapes the curve arriving at it, cp[1] the curve
// leaving it. By construction (and `tesmora check` holds content to it) the handles are the waypoint's first and
// second child, so moving a waypoint in an editor carries its handles.

#include <vector>

#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

struct BezierPoint {
    /// The waypoint.
    platform::Ref<platform::GameObject> wp;
    /// The incoming (cp[0]) and outgoing (cp[1]) handles.
    std::vector<platform::Ref<platform::GameObject>> cp;
};

}  // namespace GameEngine
