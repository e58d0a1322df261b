#pragma once
// What the four selector rows share (HorizontalSelector, SliderSelector, ToggleSelector, ButtonSelector): the
// row's own button (found on the row's object when it starts) is the one element keys and pads select; the inner
// parts are taken out of navigation and forward the pointer to the row through their UISelector. The row knows
// when it holds the selection, so only the selected row answers left and right.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventHandlers.h"

namespace platform {
class Button;
class InputPlayer;
}  // namespace platform

namespace GameEngine {

class MenuSelector : public platform::Component, public platform::SelectHandler, public platform::DeselectHandler {
public:
    // Changes only the navigation mode of `selectable`; its explicit links stay.
    static void SetButtonNavigationMode(platform::Selectable* selectable, platform::NavigationMode mode);

    void OnSelect() override { _isSelected = true; }
    void OnDeselect() override { _isSelected = false; }
    bool IsSelected() const { return _isSelected; }

protected:
    void Start() override;
    // The inner parts of this row, in no particular order.
    virtual void InnerParts(std::vector<platform::Component*>& parts) const = 0;
    // Takes the inner parts out of navigation and points their UISelector at the row button.
    void SetSelectors();
    // Left (-1) or right (+1) pressed this frame on the UI horizontal action of player 0; 0 otherwise.
    static int HorizontalPress();
    // The value-changed sound of the navigator, at this row.
    void ValueChangedSound();

    platform::Ref<platform::Selectable> _selfButton;
    bool _isSelected = false;
    // The callback and the sound a row added to its inner part's notice, removed before they are added again.
    int _callbackToken = 0;
    int _soundToken = 0;
};

}  // namespace GameEngine
