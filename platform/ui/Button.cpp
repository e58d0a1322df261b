/*
 * Left clicks and submits both go through Press, sharing its interactable check.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke(this);
}

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.Button == MouseButton::Left) Press();
}

}  // namespace platform
