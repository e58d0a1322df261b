#pragma once
// Ties toggles together so at most one is on (radio buttons). With AllowSwitchOff false, a click cannot turn the
// one that is on off again; code still can.

#include <vector>

#include "platform/object/Component.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;   ///< the player may turn the last toggle off

    std::string TypeName() const override { return "ToggleGroup"; }

    // The first toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // Turns every toggle off (each raises its change notice).
    void SetAllTogglesOff();
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `on` was just turned on: the others go off.
    void TurnedOn(Toggle& on);
    std::vector<Toggle*> _toggles;
};

}  // namespace platform
