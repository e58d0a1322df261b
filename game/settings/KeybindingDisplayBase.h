#pragma once
// What the two displays of one action share: the action and direction they show and the controller kind whose
// default map they read. The drawing itself is each display's own.

#include "game/settings/KeybindingLook.h"
#include "game/settings/KeybindingView.h"

namespace platform {
struct InputAction;
}

namespace GameEngine {

class KeybindingDisplayBase : public KeybindingView {
public:
    int ActionId = -1;
    platform::AxisRange AxisType = platform::AxisRange::Full;   ///< the part of an axis action shown
    /// Keyboard or Joystick: whose default map the display reads.
    platform::ControllerType Controller = platform::ControllerType::Keyboard;

    // The action with ActionId, or nullptr when the input service has none.
    const platform::InputAction* Action() const;
    // The direction looked up: Positive for a button action, AxisType for an axis.
    platform::AxisRange Direction() const;

    void Redraw() override;
    // What the last redraw found.
    const KeybindingLook& Look() const { return _look; }

protected:
    virtual void Draw(const KeybindingLook& look) = 0;

private:
    KeybindingLook _look;
};

}  // namespace GameEngine
