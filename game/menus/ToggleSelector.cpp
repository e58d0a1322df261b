/*
 * Binds a platform toggle or button to a selector row. Initialize attaches the caller's callback
 * and the row's sound to the control, and OnSubmit then acts on the control rather than calling
 * either one itself.
 */
#include "game/menus/ToggleSelector.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace GameEngine {

void ToggleSelector::InnerParts(std::vector<platform::Component*>& parts) const { parts.push_back(ToggleButton.Get()); }

void ToggleSelector::Initialize(bool defaultState, std::function<void(bool)> onValueChange) {
    platform::Toggle* toggle = ToggleButton.Get();
    if (!toggle) return;
    // An empty callback leaves an earlier one in place. Token 0 means nothing was added yet;
    // taking the old listener off first keeps a repeated Initialize from calling back twice.
    if (onValueChange) {
        if (_callbackToken != 0) toggle->OnValueChanged.RemoveListener(_callbackToken);
        _callbackToken = toggle->OnValueChanged.AddListener(std::move(onValueChange));
    }
    toggle->SetIsOn(defaultState);
    if (_soundToken != 0) toggle->OnValueChanged.RemoveListener(_soundToken);
    _soundToken = toggle->OnValueChanged.AddListener([this](bool) { ValueChangedSound(); });
}

bool ToggleSelector::IsOn() const {
    const platform::Toggle* toggle = ToggleButton.Get();
    return toggle && toggle->IsOn();
}

void ToggleSelector::OnSubmit() {
    if (platform::Toggle* toggle = ToggleButton.Get()) toggle->SetIsOn(!toggle->IsOn());
}

void ButtonSelector::InnerParts(std::vector<platform::Component*>& parts) const { parts.push_back(ButtonControl.Get()); }

void ButtonSelector::Initialize(std::function<void()> onClick) {
    platform::Button* button = ButtonControl.Get();
    // Unlike the toggle, an empty callback leaves the button just as it was, so a first call with
    // one adds no sound either.
    if (!button || !onClick) return;
    if (_callbackToken != 0) button->OnClick.RemoveListener(_callbackToken);
    if (_soundToken != 0) button->OnClick.RemoveListener(_soundToken);
    _callbackToken = button->OnClick.AddListener(std::move(onClick));
    _soundToken = button->OnClick.AddListener([this] { ValueChangedSound(); });
}

void ButtonSelector::OnSubmit() {
    if (platform::Button* button = ButtonControl.Get()) button->Press();
}

}  // namespace GameEngine
