#pragma once
// A row with a numeric slider, its value as whole-number text and two arrows stepping it by SliderStep (held
// within the slider's ends); left and right step it while the row is selected. It reports the value scaled to
// 0..1 when ReturnsNormalizedValue, else as the slider holds it.

#include <functional>
#include <string>

#include "game/menus/MenuSelector.h"

namespace platform {
class RichLabel;
class Slider;
}  // namespace platform

namespace GameEngine {

class SliderSelector : public MenuSelector {
public:
    platform::Ref<platform::Slider> SliderControl;
    platform::Ref<platform::RichLabel> SliderValueText;
    platform::Ref<platform::Button> LeftButton;
    platform::Ref<platform::Button> RightButton;
    bool ReturnsNormalizedValue = true;
    int SliderStep = 1;

    std::string TypeName() const override { return "SliderSelector"; }

    void Initialize(float defaultValue, std::function<void(float)> onValueChange);
    void StepLeft();
    void StepRight();
    void OnValueChange(float value);
    float SelectedValue() const;

protected:
    void Start() override;
    void Update() override;
    void InnerParts(std::vector<platform::Component*>& parts) const override;

private:
    std::function<void(float)> _onValueChange;
    int _audioToken = 0;
    int _changeToken = 0;
    bool _armsWired = false;
};

}  // namespace GameEngine
