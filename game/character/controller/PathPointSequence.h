#pragma once
// The walk through a path's point list shared by the path movers and the progress-only path: the first step
// selects index 0, every later step moves the index by the walking direction and turns or wraps at the ends.
// The walking direction and the end flag belong to the owner, which may change them between steps.

#include <vector>

#include "game/character/controller/PathMovementElement.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

class PathPointSequence {
public:
    // Takes the next point. Returns false, and yields nothing, when the list is empty. Writes the owner's
    // direction (+1, -1, or 0 once an OnlyOnce path is done) and end flag as the cycle option says.
    bool MoveNext(const std::vector<PathMovementElement>& points, CycleOptions cycle, int& direction,
                  bool& endReached);

    // The point yielded by the last step; (0, 0, 0) before the first one.
    platform::Vector3 Current() const { return _current; }
    // Index of that point; -1 before the first step.
    int Index() const { return _index; }
    bool Started() const { return _started; }

private:
    platform::Vector3 _current{};
    int _index = -1;
    bool _started = false;
};

}  // namespace GameEngine
