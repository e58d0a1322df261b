/*
 * Tracks progress along the point list without moving the object: each frame measures the distance
 * to the current point and steps on once that is below MinDistanceToGoal.
 */
#include "game/character/controller/Path.h"

#include "platform/object/Transform.h"

namespace GameEngine {

using platform::Vector3;

void Path::Update() {
    if (PathElements.empty() || _endReached || !CanMove()) return;
    const Vector3 position = GetTransform().Position();
    _initialPositionThisFrame = position;
    _distanceToNextPoint = Vector3::Distance(position, _originalTransformPosition + _currentPoint.Current());
    // Strictly less, so a MinDistanceToGoal of 0 never advances.
    if (_distanceToNextPoint < MinDistanceToGoal) {
        _previousPoint = _currentPoint.Current();
        AdvancePoint();
    }
    _finalPosition = position;
}

Vector3 Path::CurrentPoint() const { return _originalTransformPosition + _currentPoint.Current(); }

Vector3 Path::CurrentPositionRelative() const { return _currentPoint.Current(); }

}  // namespace GameEngine
