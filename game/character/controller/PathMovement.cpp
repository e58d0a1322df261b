/*
 * Each frame either steps the object towards the original position plus the current point, or
 * publishes a zero speed. A step moves first and measures the distance left afterwards; inside
 * MinDistanceToGoal it takes the point's delay and advances the walk. Speed is derived from the
 * displacement, whichever mode produced it.
 */
#include "game/character/controller/PathMovement.h"

#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Vector3;

void PathMovement::Update() {
    if (!PathElements.empty() && !_endReached && CanMove()) {
        Move();
        return;
    }
    // A mover that does not step this frame stands still: riders must not be carried by last frame's speed.
    _currentSpeed = Vector3::Zero();
}

void PathMovement::Move() {
    const float dt = platform::Time::DeltaTime();
    // Runs on below zero while travelling; only a positive value holds the object.
    _waiting -= dt;
    if (_waiting > 0.0f) {
        _currentSpeed = Vector3::Zero();
        return;
    }
    platform::Transform& transform = GetTransform();
    _initialPosition = transform.Position();
    MoveAlongThePath();
    _distanceToNextPoint = Vector3::Distance(transform.Position(), _originalTransformPosition + _currentPoint.Current());
    if (_distanceToNextPoint < MinDistanceToGoal) {
        // The delay is read before AdvancePoint, which moves _currentIndex on to the next point.
        if (_currentIndex >= 0 && _currentIndex < static_cast<int>(PathElements.size()))
            _waiting = PathElements[static_cast<size_t>(_currentIndex)].Delay;
        _previousPoint = _currentPoint.Current();
        AdvancePoint();
    }
    _finalPosition = transform.Position();
    // At dt 0 this is 0 / 0: riders skip a speed that is not a number rather than this hiding a frozen clock.
    _currentSpeed = (_finalPosition - _initialPosition) / dt;
    if (_endReached) _currentSpeed = Vector3::Zero();
}

void PathMovement::MoveAlongThePath() {
    const float dt = platform::Time::DeltaTime();
    platform::Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 target = _originalTransformPosition + _currentPoint.Current();
    switch (AccelerationType) {
        case PossibleAccelerationType::ConstantSpeed:
            transform.SetPosition(Vector3::MoveTowards(position, target, dt * MovementSpeed));
            break;
        case PossibleAccelerationType::EaseOut:
            // With MovementSpeed 2 and dt 0.02 this covers 0.04 of the remaining way, so steps
            // shrink near the target.
            transform.SetPosition(Vector3::Lerp(position, target, dt * MovementSpeed));
            break;
        case PossibleAccelerationType::AnimationCurve: {
            const float legLength = Vector3::Distance(_previousPoint, _currentPoint.Current());
            // Two successive points at the same place would make the division below fail.
            if (legLength == 0.0f) break;
            // The distance left was measured by the previous step: 4 left of a 10 unit leg gives
            // progress 0.6, where the default curve yields 0.4.
            const float progress = 1.0f - _distanceToNextPoint / legLength;
            const float step = Acceleration.Evaluate(progress) * dt * MovementSpeed;
            transform.SetPosition(Vector3::MoveTowards(position, target, step));
            break;
        }
    }
}

}  // namespace GameEngine
