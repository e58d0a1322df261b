#pragma once
// An area of the screen that tells swipes from presses: a release far enough from where the pointer landed is a
// swipe (published on the bus and sent to ZoneSwiped with its direction, angle and length), one that stayed
// close is a press (ZonePressed). Lengths are in screen pixels.

#include "game/core/events/GESwipeEvent.h"
#include "game/input/GETouchPointerControl.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UINotice.h"

namespace GameEngine {

class GESwipeZone : public GETouchPointerControl {
public:
    float MinimalSwipeLength = 50.0f;   ///< pixels; a release farther than this is a swipe
    float MaximumPressLength = 10.0f;   ///< pixels; a release nearer than this is a press
    /// Each swipe. Authored calls read it from the zone (LastSwipe()).
    platform::UINotice<const GESwipeEvent&> ZoneSwiped;
    platform::UINotice<> ZonePressed;   ///< each press

    std::string TypeName() const override { return "GESwipeZone"; }

    // Right below 45 or from 315 degrees, Up from 45, Left from 135, Down from 225.
    static GEPossibleSwipeDirections AngleToSwipeDirection(float angle);

    GESwipeEvent LastSwipe() const {
        return GESwipeEvent(_swipeDirection, _angle, _length, _firstTouchPosition, _destination);
    }

    virtual void Swipe();
    virtual void Press();

protected:
    void Land(platform::Vector2 position) override;
    void Lift(platform::Vector2 position) override;

    platform::Vector2 _firstTouchPosition;
    platform::Vector2 _destination;
    platform::Vector2 _deltaSwipe;
    float _length = 0.0f;
    float _angle = 0.0f;   // degrees counter-clockwise from the screen's right
    GEPossibleSwipeDirections _swipeDirection = GEPossibleSwipeDirections::Right;
};

}  // namespace GameEngine
