#include "game/input/GESwipeZone.h"

#include "game/core/EventManager.h"
#include "game/core/Maths.h"

namespace GameEngine {

using platform::Vector2;

GEPossibleSwipeDirections GESwipeZone::AngleToSwipeDirection(float angle) {
    if (angle < 45.0f || angle >= 315.0f) return GEPossibleSwipeDirections::Right;
    if (angle < 135.0f) return GEPossibleSwipeDirections::Up;
    if (angle < 225.0f) return GEPossibleSwipeDirections::Left;
    return GEPossibleSwipeDirections::Down;
}

void GESwipeZone::Land(Vector2 position) { _firstTouchPosition = position; }

void GESwipeZone::Lift(Vector2 position) {
    _destination = position;
    _deltaSwipe = _destination - _firstTouchPosition;
    _length = _deltaSwipe.Magnitude();
    if (_length > MinimalSwipeLength) {
        // The angle from the swipe to the right, clockwise, is the angle from the right to the swipe
        // counter-clockwise: 90 is up, 270 down.
        _angle = Maths::AngleBetween(_deltaSwipe, Vector2(1.0f, 0.0f));
        _swipeDirection = AngleToSwipeDirection(_angle);
        Swipe();
    }
    if (_length < MaximumPressLength) Press();
}

void GESwipeZone::Swipe() {
    const GESwipeEvent swipe = LastSwipe();
    EventManager::TriggerEvent(swipe);
    ZoneSwiped.Invoke(this, swipe);
}

void GESwipeZone::Press() { ZonePressed.Invoke(this); }

}  // namespace GameEngine
