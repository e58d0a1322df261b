#include "game/character/controller/Path.h"

#include "platform/object/Transform.h"

namespace GameEngine {

using platform::Vector3;

void Path::Start() { Initialization(); }

bool Path::AdvancePoint() {
    bool yielded = _currentPoint.MoveNext(PathElements, CycleOption, _direction, _endReached);
    if (yielded) _currentIndex = _currentPoint.Index();
    return yielded;
}

PathPointSequence Path::GetPathEnumerator() { return PathPointSequence(); }

void Path::Initialization() {
    _active = true;
    _endReached = false;
    _canMove = true;
    if (PathElements.empty()) return;
    _direction = LoopInitialMovementDirection == MovementDirection::Ascending ? 1 : -1;
    _currentPoint = GetPathEnumerator();
    AdvancePoint();
    _previousPoint = _currentPoint.Current();
    AdvancePoint();
    if (!_originalTransformPositionStatus) {
        _originalTransformPositionStatus = true;
        _originalTransformPosition = GetTransform().Position();
    }
    GetTransform().SetPosition(_originalTransformPosition + _currentPoint.Current());
}

void Path::Update() {
    if (PathElements.empty() || _endReached || !CanMove()) return;
    const Vector3 position = GetTransform().Position();
    _initialPositionThisFrame = position;
    _distanceToNextPoint = Vector3::Distance(position, _originalTransformPosition + _currentPoint.Current());
    if (_distanceToNextPoint < MinDistanceToGoal) {
        _previousPoint = _currentPoint.Current();
        AdvancePoint();
    }
    _finalPosition = position;
}

void Path::ChangeDirection(int direction) {
    _direction = direction;
    AdvancePoint();
}

void Path::ChangeDirection() {
    _direction = -_direction;
    AdvancePoint();
}

void Path::UpdateOriginalTransformPosition(Vector3 newOriginalTransformPosition) {
    _originalTransformPosition = newOriginalTransformPosition;
}

Vector3 Path::GetOriginalTransformPosition() const { return _originalTransformPosition; }

void Path::SetOriginalTransformPositionStatus(bool status) { _originalTransformPositionStatus = status; }

bool Path::GetOriginalTransformPositionStatus() const { return _originalTransformPositionStatus; }

Vector3 Path::CurrentPoint() const { return _initialPosition + _currentPoint.Current(); }

Vector3 Path::CurrentPositionRelative() const { return _currentPoint.Current(); }

}  // namespace GameEngine
