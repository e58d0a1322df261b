/*
 * Answers queries about one player's actions and controller maps. The reads find an action's state
 * through the service's action index and derive held, pressed and released from the current and
 * previous flags, changing nothing, so repeated reads between two updates agree. The map functions
 * search the list the player owns and hand out plain pointers into it.
 */
#include "platform/input/InputPlayer.h"

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"

namespace platform {

InputPlayer::InputPlayer(const InputMapping& service, int id, std::string name)
    : _service(service), _id(id), _name(std::move(name)) {}

// The service's index and _states must use the same order. The bounds test covers an unknown
// action (a negative index) and a state list shorter than the index.
const InputPlayer::ActionState* InputPlayer::StateOf(std::string_view action) const {
    const int i = _service.ActionIndex(action);
    return i >= 0 && i < static_cast<int>(_states.size()) ? &_states[static_cast<std::size_t>(i)] : nullptr;
}

const InputPlayer::ActionState* InputPlayer::StateOf(int actionId) const {
    const int i = _service.ActionIndex(actionId);
    return i >= 0 && i < static_cast<int>(_states.size()) ? &_states[static_cast<std::size_t>(i)] : nullptr;
}

// Defines the name and the id overload together so they cannot drift apart; Expr reads the state
// through `s`. An axis jumping from -1 to 1 stays held, so GetButtonDown is false while
// GetPositiveButtonDown and GetNegativeButtonUp are true.
#define TESMORA_INPUT_READ(Type, Fn, Fallback, Expr)                     \
    Type InputPlayer::Fn(std::string_view action) const {               \
        const ActionState* s = StateOf(action);                         \
        return s ? (Expr) : Fallback;                                   \
    }                                                                   \
    Type InputPlayer::Fn(int actionId) const {                          \
        const ActionState* s = StateOf(actionId);                       \
        return s ? (Expr) : Fallback;                                   \
    }

TESMORA_INPUT_READ(float, GetAxis, 0.0f, s->Smoothed)
TESMORA_INPUT_READ(float, GetAxisRaw, 0.0f, s->Raw)
TESMORA_INPUT_READ(bool, GetButton, false, s->Held)
TESMORA_INPUT_READ(bool, GetButtonDown, false, s->Held && !s->WasHeld)
TESMORA_INPUT_READ(bool, GetButtonUp, false, !s->Held && s->WasHeld)
TESMORA_INPUT_READ(bool, GetPositiveButton, false, s->Positive)
TESMORA_INPUT_READ(bool, GetPositiveButtonDown, false, s->Positive && !s->WasPositive)
TESMORA_INPUT_READ(bool, GetPositiveButtonUp, false, !s->Positive && s->WasPositive)
TESMORA_INPUT_READ(bool, GetNegativeButton, false, s->Negative)
TESMORA_INPUT_READ(bool, GetNegativeButtonDown, false, s->Negative && !s->WasNegative)
TESMORA_INPUT_READ(bool, GetNegativeButtonUp, false, !s->Negative && s->WasNegative)

#undef TESMORA_INPUT_READ

int InputPlayer::JoystickCount() const {
    // With no current input system the answer is 0.
    InputSystem* input = InputSystem::Current();
    return input ? input->GetGamepads().ConnectedCount() : 0;
}

ControllerMap* InputPlayer::GetControllerMap(ControllerType controller, int controllerId, std::string_view category,
                                             std::string_view layout) {
    // The player keeps ownership, so the pointer is good only while the map stays in _maps.
    for (auto& m : _maps)
        if (m->Controller() == controller && m->ControllerId() == controllerId && m->CategoryName() == category &&
            m->LayoutName() == layout)
            return m.get();
    return nullptr;
}

ControllerMap* InputPlayer::GetControllerMap(ControllerType controller, int controllerId, int categoryId, int layoutId) {
    // The player's own id completes the key.
    for (auto& m : _maps)
        if (m->Key() == ControllerMapKey{_id, controller, controllerId, categoryId, layoutId}) return m.get();
    return nullptr;
}

std::vector<ControllerMap*> InputPlayer::GetControllerMaps(ControllerType controller) {
    std::vector<ControllerMap*> out;
    for (auto& m : _maps)
        if (m->Controller() == controller) out.push_back(m.get());
    return out;
}

void InputPlayer::SetMapsEnabled(bool enabled, ControllerType controller, std::string_view category) {
    // Controller id and layout are not compared, so maps for several layouts switch together.
    for (auto& m : _maps)
        if (m->Controller() == controller && m->CategoryName() == category) m->Enabled = enabled;
}

}  // namespace platform
