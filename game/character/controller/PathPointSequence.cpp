/*
 * Keeps the index between calls and copies out the position it lands on, while the direction and
 * end flag are written back to the caller. A list with one point yields that point again on each
 * call.
 */
#include "game/character/controller/PathPointSequence.h"

namespace GameEngine {

bool PathPointSequence::MoveNext(const std::vector<PathMovementElement>& points, CycleOptions cycle, int& direction,
                                 bool& endReached) {
    if (points.empty()) return false;
    const int last = static_cast<int>(points.size()) - 1;
    if (!_started) {
        _started = true;
        _index = 0;
    } else if (last >= 1) {
        switch (cycle) {
            case CycleOptions::Loop:
                _index += direction;
                // With three points, index 2 plus 1 gives 3 and wraps to 0.
                if (_index < 0) _index = last;
                else if (_index > last) _index = 0;
                break;
            case CycleOptions::BackAndForth:
                // Turning before stepping keeps an end point from being yielded twice: of three
                // points, 2 is followed by 1.
                if (_index <= 0) direction = 1;
                else if (_index >= last) direction = -1;
                _index += direction;
                break;
            case CycleOptions::OnlyOnce:
                if (_index <= 0) direction = 1;
                else if (_index >= last) {
                    // Set on the step after the last point became current, so that point is still
                    // travelled to.
                    direction = 0;
                    endReached = true;
                }
                _index += direction;
                break;
        }
    }
    // A direction set from outside (ChangeDirection with a large step) or a list shortened between steps must
    // never index past the list.
    if (_index < 0) _index = 0;
    if (_index > last) _index = last;
    _current = points[static_cast<size_t>(_index)].PathElementPosition;
    return true;
}

}  // namespace GameEngine
