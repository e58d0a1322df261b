#pragma once
// An area of the screen that tells swipes from presses: a release far enough from where the pointer landed is a
// swipe (published on the bus and sent to ZoneSwiped with its direction, angle and length), one that stayed
// close is a press (ZonePressed). Lengths are in screen pixels.

#include "game/core/events/GESwipeEvent.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UINotice.h"

namespace GameEngine {

class GESwipeZone : public platform::Component,
                    public platform::PointerDownHandler,
                    public platform::PointerUpHandler,
                    public platform::PointerEnterHandler,
                    public platform::PointerExitHandler {
public:
    float MinimalSwipeLength = 50.0f;   ///< pixels; a release farther than this is a swipe
    float MaximumPressLength = 10.0f;   ///< pixels; a release nearer than this is a press
    /// Each swipe. Authored calls read it from the zone (LastSwipe()).
    platform::UINotice<const GESwipeEvent&> ZoneSwiped;
    platform::UINotice<> ZonePressed;   ///< each press
    bool MouseMode = false;             ///< false: entering counts as landing and leaving as lifting

    std::string TypeName() const override { return "GESwipeZone"; }

    // Right below 45 or from 315 degrees, Up from 45, Left from 135, Down from 225.
    static GEPossibleSwipeDirections AngleToSwipeDirection(float angle);

    GESwipeEvent LastSwipe() const {
        return GESwipeEvent(_swipeDirection, _angle, _length, _firstTouchPosition, _destination);
    }

    void OnPointerDown(const platform::PointerEventData& event) override;
    void OnPointerUp(const platform::PointerEventData& event) override;
    void OnPointerEnter(const platform::PointerEventData& event) override;
    void OnPointerExit(const platform::PointerEventData& event) override;

    virtual void Swipe();
    virtual void Press();

protected:
    virtual void Land(platform::Vector2 position);
    virtual void Lift(platform::Vector2 position);

    platform::Vector2 _firstTouchPosition;
    platform::Vector2 _destination;
    platform::Vector2 _deltaSwipe;
    float _length = 0.0f;
    float _angle = 0.0f;   // degrees counter-clockwise from the screen's right
    GEPossibleSwipeDirections _swipeDirection = GEPossibleSwipeDirections::Right;
};

}  // namespace GameEngine
