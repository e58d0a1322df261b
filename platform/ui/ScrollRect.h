#pragma once
// A view onto content larger than itself (the save slots, the level list): the content moves inside the viewport
// when dragged or scrolled with the wheel, is held so it never leaves a gap at either end, and moves by itself to
// show an element inside it that keys or a pad select. Runs after the layout groups, so a list that just grew is
// held to its new size in the same frame.

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UINotice.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler,
                   public ScrollHandler {
public:
    static constexpr int UpdateOrder = 25100;   // after the layout groups

    Ref<RectTransform> Content;     ///< what moves; a child of the viewport
    Ref<RectTransform> Viewport;    ///< the window it is seen through; its own rect when unset
    bool Horizontal = false;        ///< moves sideways
    bool Vertical = true;           ///< moves up and down
    float ScrollSensitivity = 40.0f;   ///< canvas units per wheel notch
    bool FollowSelection = true;    ///< moves to show an element inside the content that keys or a pad select
    /// Holds the content within its ends; off, it goes wherever it is moved and its owner sets the bounds (the
    /// credits start below the window and leave above it).
    bool HoldContent = true;
    UINotice<Vector2> OnValueChanged;   ///< the content moved; the normalized position

    std::string TypeName() const override { return "ScrollRect"; }
    int ExecutionOrder() const override { return UpdateOrder; }

    // x: 0 shows the left end, 1 the right; y: 0 shows the bottom, 1 the top. An axis whose content fits reads 0
    // (x) or 1 (y), as the content then sits at the start.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by canvas units and holds it within its ends.
    void MoveContent(Vector2 delta);
    // Moves the least needed so `object`'s rect is inside the viewport.
    void ShowRect(const GameObject& object);

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}
    void OnScroll(const PointerEventData& event) override;
    void LateUpdate() override;

private:
    Rect ViewRect() const;
    // The shift (canvas units) that brings the content back within its ends.
    Vector2 Overshoot() const;
    float CanvasScale() const;
    Vector2 _dragStartContent, _dragStartPointer;
    Ref<GameObject> _followed;
};

}  // namespace platform
