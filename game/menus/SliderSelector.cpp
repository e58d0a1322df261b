/*
 * Keeps a slider, its text and a callback in step, whether the value comes from dragging, the
 * arrow buttons or the keys. Changes end in OnValueChange, which writes the text and then reports
 * the selected value. Start wires the controls once, while Initialize may be called again to set a
 * new value and callback.
 */
#include "game/menus/SliderSelector.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"

namespace GameEngine {

void SliderSelector::Start() {
    MenuSelector::Start();
    // Guards against wiring twice, which would make one click step twice.
    if (_armsWired) return;
    _armsWired = true;
    if (platform::Button* left = LeftButton.Get()) left->OnClick.AddListener([this] { StepLeft(); });
    if (platform::Button* right = RightButton.Get()) right->OnClick.AddListener([this] { StepRight(); });
    if (platform::Slider* slider = SliderControl.Get())
        _changeToken = slider->OnValueChanged.AddListener([this](float value) { OnValueChange(value); });
}

void SliderSelector::InnerParts(std::vector<platform::Component*>& parts) const {
    parts.push_back(SliderControl.Get());
    parts.push_back(SliderValueText.Get());
    parts.push_back(LeftButton.Get());
    parts.push_back(RightButton.Get());
}

void SliderSelector::Initialize(float defaultValue, std::function<void(float)> onValueChange) {
    _onValueChange = std::move(onValueChange);
    platform::Slider* slider = SliderControl.Get();
    if (!slider) return;
    if (ReturnsNormalizedValue)
        slider->SetNormalizedValue(defaultValue);
    else
        slider->SetValue(defaultValue);
    // Called directly, so the text and callback are up to date even if Start has not yet attached
    // its listener.
    OnValueChange(slider->Value());
    // The sound listens only from here on, so setting the starting value makes none.
    if (_audioToken != 0) slider->OnValueChanged.RemoveListener(_audioToken);
    _audioToken = slider->OnValueChanged.AddListener([this](float) { ValueChangedSound(); });
}

void SliderSelector::StepLeft() {
    platform::Slider* slider = SliderControl.Get();
    if (!slider) return;
    const float step = static_cast<float>(SliderStep);
    // Stops at the minimum: with a minimum of 0 and a step of 5, a value of 8 goes to 3, and 3
    // goes to 0 rather than -2.
    const float value = slider->MinValue >= slider->Value() - step ? slider->MinValue : slider->Value() - step;
    slider->SetValue(value);
    OnValueChange(slider->Value());
}

void SliderSelector::StepRight() {
    platform::Slider* slider = SliderControl.Get();
    if (!slider) return;
    const float step = static_cast<float>(SliderStep);
    const float value = slider->MaxValue <= slider->Value() + step ? slider->MaxValue : slider->Value() + step;
    slider->SetValue(value);
    OnValueChange(slider->Value());
}

void SliderSelector::OnValueChange(float value) {
    // Halves go to the even neighbour, as the value text always has.
    if (platform::RichLabel* text = SliderValueText.Get())
        text->Text = std::to_string(static_cast<long long>(std::nearbyint(value)));
    // The callback gets SelectedValue(), not `value`: on a slider from 0 to 100 standing at 25,
    // the text reads 25 while a normalized row reports 0.25.
    if (_onValueChange) _onValueChange(SelectedValue());
}

float SliderSelector::SelectedValue() const {
    const platform::Slider* slider = SliderControl.Get();
    // Without a slider the row reports 0.
    if (!slider) return 0.0f;
    return ReturnsNormalizedValue ? slider->NormalizedValue() : slider->Value();
}

void SliderSelector::Update() {
    if (!_isSelected) return;
    const int press = HorizontalPress();
    if (press < 0) StepLeft();
    if (press > 0) StepRight();
}

}  // namespace GameEngine
