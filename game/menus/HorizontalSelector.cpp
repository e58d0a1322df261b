/*
 * Steps through a list of texts with two arrow buttons or horizontal input, wrapping at both ends.
 * Initialize supplies the list and decides whether stepping is possible at all; clicks and key
 * presses then share StepLeft and StepRight, which end in Changed.
 */
#include "game/menus/HorizontalSelector.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

void HorizontalSelector::Start() {
    MenuSelector::Start();
    // Wiring the arrows twice would make one click step twice.
    if (_armsWired) return;
    _armsWired = true;
    if (platform::Button* left = LeftButton.Get()) left->OnClick.AddListener([this] { StepLeft(); });
    if (platform::Button* right = RightButton.Get()) right->OnClick.AddListener([this] { StepRight(); });
}

void HorizontalSelector::InnerParts(std::vector<platform::Component*>& parts) const {
    parts.push_back(DataText.Get());
    parts.push_back(LeftButton.Get());
    parts.push_back(RightButton.Get());
}

// Can be called again to replace the list. It shows the default entry without calling
// onIndexChange, which runs only on a step.
void HorizontalSelector::Initialize(std::vector<std::string> data, int defaultIndex,
                                    std::function<void(int)> onIndexChange) {
    _data = std::move(data);
    _currentIndex = defaultIndex;
    _onIndexChange = std::move(onIndexChange);
    _isInitialized = ChangeVisibilityIfNeeded();
}

bool HorizontalSelector::ChangeVisibilityIfNeeded() {
    const int count = static_cast<int>(_data.size());
    // An empty list or an index outside it hides the arrows and the text.
    const bool valid = count > 0 && _currentIndex >= 0 && _currentIndex < count;
    platform::Button* arrows[] = {LeftButton.Get(), RightButton.Get()};
    for (platform::Button* arrow : arrows) {
        if (!arrow) continue;
        arrow->GetGameObject().SetActive(valid);
        // A single entry keeps the arrows visible but disabled, as there is nothing to step to.
        arrow->Interactable = count != 1;
    }
    if (platform::RichLabel* text = DataText.Get()) {
        text->GetGameObject().SetActive(valid);
        if (valid) text->Text = _data[static_cast<size_t>(_currentIndex)];
    }
    // The steps index the list without a range check of their own and rely on this result, which
    // is true only for a valid index with at least two entries.
    return valid && count != 1;
}

void HorizontalSelector::StepLeft() {
    if (!_isInitialized) return;
    // With three entries, a step left from 0 starts from 3 and lands on 2.
    const int index = _currentIndex == 0 ? static_cast<int>(_data.size()) : _currentIndex;
    _currentIndex = index - 1;
    Changed();
}

void HorizontalSelector::StepRight() {
    if (!_isInitialized) return;
    // With three entries, a step right from 2 reaches 3, which is past the end, and lands on 0.
    _currentIndex = _currentIndex + 1 >= static_cast<int>(_data.size()) ? 0 : _currentIndex + 1;
    Changed();
}

void HorizontalSelector::Changed() {
    if (platform::RichLabel* text = DataText.Get()) text->Text = _data[static_cast<size_t>(_currentIndex)];
    if (_onIndexChange) _onIndexChange(_currentIndex);
    ValueChangedSound();
}

void HorizontalSelector::Update() {
    // Key and pad input counts only while this selector is selected; clicks on the arrows work
    // without that.
    if (!_isInitialized || !_isSelected) return;
    const int press = HorizontalPress();
    if (press < 0) StepLeft();
    if (press > 0) StepRight();
}

}  // namespace GameEngine
