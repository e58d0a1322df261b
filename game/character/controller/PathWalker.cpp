#include "game/character/controller/PathWalker.h"

#include "platform/object/Transform.h"

namespace GameEngine {

using platform::Vector3;

void PathWalker::Start() { Initialization(); }

bool PathWalker::AdvancePoint() {
    bool yielded = _currentPoint.MoveNext(PathElements, CycleOption, _direction, _endReached);
    if (yielded) _currentIndex = _currentPoint.Index();
    return yielded;
}

PathPointSequence PathWalker::GetPathEnumerator() { return PathPointSequence(); }

void PathWalker::Initialization() {
    _active = true;
    _endReached = false;
    _canMove = true;
    if (PathElements.empty()) return;
    _direction = LoopInitialMovementDirection == MovementDirection::Ascending ? 1 : -1;
    _currentPoint = GetPathEnumerator();
    AdvancePoint();
    _previousPoint = _currentPoint.Current();
    // The object stands on the first point and the first leg already heads for the second: no arrival frame
    // (and no first point's Delay) at the start.
    AdvancePoint();
    // The first start fixes the origin the points are relative to; a restart keeps it.
    if (!_originalTransformPositionStatus) {
        _originalTransformPositionStatus = true;
        _originalTransformPosition = GetTransform().Position();
    }
    GetTransform().SetPosition(_originalTransformPosition + _previousPoint);
    // Measured now, so a leg travelled along the speed curve starts at its beginning rather than stalling a frame.
    _distanceToNextPoint = Vector3::Distance(_previousPoint, _currentPoint.Current());
}

void PathWalker::ChangeDirection(int direction) {
    _direction = direction;
    // At an end of the list, BackAndForth and OnlyOnce may overwrite the direction just set.
    AdvancePoint();
}

void PathWalker::ChangeDirection() {
    _direction = -_direction;
    AdvancePoint();
}

void PathWalker::UpdateOriginalTransformPosition(Vector3 newOriginalTransformPosition) {
    _originalTransformPosition = newOriginalTransformPosition;
}

Vector3 PathWalker::GetOriginalTransformPosition() const { return _originalTransformPosition; }

// Passing false makes the next Initialization take the object's position at that time as the new
// origin.
void PathWalker::SetOriginalTransformPositionStatus(bool status) { _originalTransformPositionStatus = status; }

bool PathWalker::GetOriginalTransformPositionStatus() const { return _originalTransformPositionStatus; }

}  // namespace GameEngine
