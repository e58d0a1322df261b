/*
 * Lists the enabled toggles that name this group and turns the others off when one goes on. The
 * pointers are not owned: a toggle takes itself out when it is disabled or changes group.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // By index: a change notice may add or remove toggles.
    for (size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

void ToggleGroup::TurnedOn(Toggle& on) {
    // Toggles already off raise no notice here.
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (_toggles[i] != &on) _toggles[i]->SetIsOn(false);
}

}  // namespace platform
