#pragma once
// Two small rows: ToggleSelector, an on/off switch the row's submit flips; ButtonSelector, a button the row's
// submit presses. Both play the navigator's value-changed sound on each change or click after Initialize.

#include <functional>
#include <string>

#include "game/menus/MenuSelector.h"
#include "platform/ui/UIEventHandlers.h"

namespace platform {
class Toggle;
}

namespace GameEngine {

class ToggleSelector : public MenuSelector, public platform::SubmitHandler {
public:
    platform::Ref<platform::Toggle> ToggleButton;

    std::string TypeName() const override { return "ToggleSelector"; }

    // The callback is registered before the state is set (so it hears the starting state), the sound after.
    void Initialize(bool defaultState, std::function<void(bool)> onValueChange);
    bool IsOn() const;
    void OnSubmit() override;

protected:
    void InnerParts(std::vector<platform::Component*>& parts) const override;
};

class ButtonSelector : public MenuSelector, public platform::SubmitHandler {
public:
    platform::Ref<platform::Button> ButtonControl;

    std::string TypeName() const override { return "ButtonSelector"; }

    void Initialize(std::function<void()> onClick);
    void OnSubmit() override;

protected:
    void InnerParts(std::vector<platform::Component*>& parts) const override;
};

}  // namespace GameEngine
