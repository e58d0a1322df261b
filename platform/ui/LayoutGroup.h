#pragma once
// Places the active children of its object (those with a RectTransform) in a row, a column or a grid, inside its
// own rect less the padding, and reports the size it would like to have, which a ContentSizeFitter on the same
// object can take (a list that grows with its entries inside a scroll view). Children are anchored at the top
// left and sized by the group, so their own anchors are overwritten. Layout runs in LateUpdate, before the
// scroll views and the draw; ApplyLayout runs it at once.

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"

namespace platform {

class RectTransform;

struct LayoutPadding {
    float Left = 0.0f;     ///< canvas units
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

enum class LayoutAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component {
public:
    static constexpr int UpdateOrder = 25000;   // after the game's LateUpdate, before the animators

    LayoutPadding Padding;
    LayoutAlignment ChildAlignment = LayoutAlignment::UpperLeft;   ///< where the children sit when there is room

    int ExecutionOrder() const override { return UpdateOrder; }
    // Sizes its rect first when a ContentSizeFitter sits beside it, then places the children.
    void LateUpdate() override;

    virtual void ApplyLayout() = 0;
    // The size (canvas units) that fits every child with the padding and spacing.
    virtual Vector2 PreferredSize() = 0;

protected:
    // The active child rects in sibling order (kept in a member, so a frame allocates nothing).
    const std::vector<RectTransform*>& Children();
    // Size of its own rect, canvas units.
    Vector2 OwnSize() const;
    // Fractions (0, 0.5, 1) of the free room left of and above the block, from ChildAlignment.
    Vector2 AlignmentFractions() const;
    // Puts a child's top-left corner at `topLeft` (x right, y down from the inner top-left corner) with `size`.
    void Place(RectTransform& child, Vector2 topLeft, Vector2 size) const;

private:
    std::vector<RectTransform*> _children;
};

// A row (Horizontal) or a column: the children one after another with Spacing between them.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;              ///< canvas units between neighbours
    bool ChildControlWidth = false;    ///< a column stretches its children across; a row keeps their widths
    bool ChildControlHeight = false;   ///< a row stretches its children across; a column keeps their heights

    void ApplyLayout() override;
    Vector2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

}  // namespace platform
