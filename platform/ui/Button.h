#pragma once
// A selectable that does one thing: a click of the pointer or a submit from keys or pad raises its click notice,
// only while it is interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UINotice.h"

namespace platform {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UINotice<> OnClick;   ///< raised on every click or submit

    std::string TypeName() const override { return "Button"; }

    // Raises the click notice as a click would (nothing while not interactable).
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override { Press(); }
};

}  // namespace platform
