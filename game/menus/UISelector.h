#pragma once
// Put on an inner part of a selector row (an arrow, a slider, a toggle): forwards what the pointer does there to
// the row's own button, so the whole row highlights and takes the selection as one element.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UINotice.h"

namespace GameEngine {

class UISelector : public platform::Component,
                   public platform::SelectHandler,
                   public platform::PointerEnterHandler,
                   public platform::PointerExitHandler,
                   public platform::PointerDownHandler {
public:
    platform::Ref<platform::Selectable> ObjectToTrigger;   ///< the row button it forwards to
    platform::UINotice<> OnSelectEvent;
    platform::UINotice<> OnPointerEnterEvent;
    platform::UINotice<> OnPointerExitEvent;
    platform::UINotice<> OnPointerDownEvent;

    std::string TypeName() const override { return "UISelector"; }

    void OnSelect() override;
    void OnPointerEnter(const platform::PointerEventData& event) override;
    void OnPointerDown(const platform::PointerEventData& event) override;
    void OnPointerExit(const platform::PointerEventData& event) override;
};

}  // namespace GameEngine
