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

// Selection and the two buttons of navigation carry no data.
#define TESMORA_UI_NOTICE_HANDLER(Name, Method) \
    class Name {                                \
    public:                                     \
        virtual ~Name() = default;              \
        virtual void Method() = 0;              \
    }

TESMORA_UI_NOTICE_HANDLER(SelectHandler, OnSelect);
TESMORA_UI_NOTICE_HANDLER(DeselectHandler, OnDeselect);
TESMORA_UI_NOTICE_HANDLER(SubmitHandler, OnSubmit);
TESMORA_UI_NOTICE_HANDLER(CancelHandler, OnCancel);

#undef TESMORA_UI_NOTICE_HANDLER
#undef TESMORA_UI_HANDLER

}  // namespace platform
