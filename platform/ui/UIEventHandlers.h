#pragma once
// The interfaces through which the event system talks to components: a component takes part in an event by
// deriving from its interface. Pointer events go to the nearest object at or above the hit that has a handler for
// them; navigation events go to the selected object.

#include "platform/ui/UIEventData.h"

namespace platform {

#define TESMORA_UI_HANDLER(Name, Method, Data)       \
    class Name {                                     \
    public:                                          \
        virtual ~Name() = default;                   \
        virtual void Method(const Data& event) = 0;  \
    }

TESMORA_UI_HANDLER(PointerEnterHandler, OnPointerEnter, PointerEventData);
TESMORA_UI_HANDLER(PointerExitHandler, OnPointerExit, PointerEventData);
TESMORA_UI_HANDLER(PointerDownHandler, OnPointerDown, PointerEventData);
TESMORA_UI_HANDLER(PointerUpHandler, OnPointerUp, PointerEventData);
TESMORA_UI_HANDLER(PointerClickHandler, OnPointerClick, PointerEventData);
TESMORA_UI_HANDLER(BeginDragHandler, OnBeginDrag, PointerEventData);
TESMORA_UI_HANDLER(DragHandler, OnDrag, PointerEventData);
TESMORA_UI_HANDLER(EndDragHandler, OnEndDrag, PointerEventData);
TESMORA_UI_HANDLER(ScrollHandler, OnScroll, PointerEventData);
TESMORA_UI_HANDLER(MoveHandler, OnMove, MoveEventData);

#undef TESMORA_UI_HANDLER

// Selection and the two buttons of navigation carry no data.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
};

}  // namespace platform
