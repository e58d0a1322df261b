/*
 * Looks up the binding of the display's action in the default map and hands the result to the
 * derived class's Draw.
 */
#include "game/settings/KeybindingDisplayBase.h"

#include "platform/input/InputMapping.h"

namespace GameEngine {

const platform::InputAction* KeybindingDisplayBase::Action() const {
    platform::InputMapping* service = platform::InputMapping::Current();
    return service ? service->GetAction(ActionId) : nullptr;
}

platform::AxisRange KeybindingDisplayBase::Direction() const {
    const platform::InputAction* action = Action();
    // An action the service does not know falls through to AxisType, like an axis.
    if (action && action->Type == platform::InputActionType::Button) return platform::AxisRange::Positive;
    return AxisType;
}

void KeybindingDisplayBase::Redraw() {
    // Stored before drawing, so Look() already gives the new result inside Draw.
    _look = KeybindingLook::Of(Controller, ActionId, Direction(), Images(Controller));
    Draw(_look);
}

}  // namespace GameEngine
