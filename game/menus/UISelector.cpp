/*
 * Passes selection and pointer events on to the row in ObjectToTrigger, then raises its own notice
 * with itself as the argument. The row comes first, and the notice goes out even when no row is
 * set.
 */
#include "game/menus/UISelector.h"

#include "platform/ui/EventSystem.h"

namespace GameEngine {

void UISelector::OnSelect() {
    if (platform::Selectable* row = ObjectToTrigger.Get()) row->OnSelect();
    OnSelectEvent.Invoke(this);
}

void UISelector::OnPointerEnter(const platform::PointerEventData& event) {
    if (platform::Selectable* row = ObjectToTrigger.Get()) row->OnPointerEnter(event);
    OnPointerEnterEvent.Invoke(this);
}

// The press is not forwarded as such: it makes the row the selected object, which needs a current
// event system.
void UISelector::OnPointerDown(const platform::PointerEventData&) {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (platform::Selectable* row = ObjectToTrigger.Get(); row && events)
        events->SetSelectedGameObject(&row->GetGameObject());
    OnPointerDownEvent.Invoke(this);
}

void UISelector::OnPointerExit(const platform::PointerEventData& event) {
    if (platform::Selectable* row = ObjectToTrigger.Get()) row->OnPointerExit(event);
    OnPointerExitEvent.Invoke(this);
}

}  // namespace GameEngine
