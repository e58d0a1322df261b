#pragma once
// A row that steps through a list of texts with its left and right arrows (or left and right while the row is
// selected), wrapping at both ends. With one entry the arrows show but do nothing; with none, or an index
// outside the list, the arrows and the text are hidden and the row ignores left and right.

#include <functional>
#include <string>
#include <vector>

#include "game/menus/MenuSelector.h"

namespace platform {
class RichLabel;
}

namespace GameEngine {

class HorizontalSelector : public MenuSelector {
public:
    platform::Ref<platform::RichLabel> DataText;
    platform::Ref<platform::Button> LeftButton;
    platform::Ref<platform::Button> RightButton;

    std::string TypeName() const override { return "HorizontalSelector"; }

    void Initialize(std::vector<std::string> data, int defaultIndex, std::function<void(int)> onIndexChange);
    bool ChangeVisibilityIfNeeded();
    void StepLeft();
    void StepRight();
    int SelectedIndex() const { return _currentIndex; }

protected:
    void Start() override;
    void Update() override;
    void InnerParts(std::vector<platform::Component*>& parts) const override;

private:
    void Changed();

    std::vector<std::string> _data;
    int _currentIndex = 0;
    std::function<void(int)> _onIndexChange;
    bool _isInitialized = false;
    bool _armsWired = false;
};

}  // namespace GameEngine
