#pragma once
// What the on-screen controls share: the pointer landing on them and lifting, where a finger sliding on counts as
// landing and sliding off as lifting (unless MouseMode), so a thumb can roll from one control to the next.

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/ui/UIEventHandlers.h"

namespace GameEngine {

class GETouchPointerControl : public platform::Component,
                              public platform::PointerDownHandler,
                              public platform::PointerUpHandler,
                              public platform::PointerEnterHandler,
                              public platform::PointerExitHandler {
public:
    /// false: a pointer entering counts as a press and leaving as a release; true: only presses and releases do.
    bool MouseMode = false;

    void OnPointerDown(const platform::PointerEventData& event) final { Land(event.Position); }
    void OnPointerUp(const platform::PointerEventData& event) final { Lift(event.Position); }
    void OnPointerEnter(const platform::PointerEventData& event) final {
        if (!MouseMode) Land(event.Position);
    }
    void OnPointerExit(const platform::PointerEventData& event) final {
        if (!MouseMode) Lift(event.Position);
    }

protected:
    // `position`: screen pixels.
    virtual void Land(platform::Vector2 position) = 0;
    virtual void Lift(platform::Vector2 position) = 0;
};

}  // namespace GameEngine
