/*
 * Collects the active child rects, measures the block they form and writes each child's anchors,
 * size and position to align that block inside the padded rect. On each update an enabled fitter
 * runs before the children are placed, because placing reads the group's current size. Rows and
 * columns share one routine, with a flag choosing the main axis.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutGroup::LateUpdate() {
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled()) fitter->Fit();
    ApplyLayout();
}

// Refills and returns the same member on each call, so a reference kept from an earlier call shows
// the new contents and iterators into it don't survive.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    _children.clear();
    for (const Transform* t : GetTransform().Children()) {
        const GameObject& o = t->GetGameObject();
        if (!o.ActiveInHierarchy()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) _children.push_back(rt);
    }
    return _children;
}

Vector2 LayoutGroup::OwnSize() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->GetRect().Size() : Vector2::Zero();
}

Vector2 LayoutGroup::AlignmentFractions() const {
    const int a = static_cast<int>(ChildAlignment);
    // Relies on the enumerators running row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives
    // 1.0 across and 5 / 3 = 1 gives 0.5 down.
    return {0.5f * static_cast<float>(a % 3), 0.5f * static_cast<float>(a / 3)};
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) const {
    // With both anchors on one point the span is zero, so SizeDelta is the child's full size. A
    // centred pivot and size 100 x 40 at corner (0, 0) without padding give position (50, -20); y
    // is negated because it grows upward.
    child.AnchorMin = child.AnchorMax = {0.0f, 1.0f};
    child.SizeDelta = size;
    // The anchored position places the pivot, so the corner is moved by the pivot's share of the size.
    child.AnchoredPosition = {Padding.Left + topLeft.x + child.Pivot.x * size.x,
                              -(Padding.Top + topLeft.y + (1.0f - child.Pivot.y) * size.y)};
}

Vector2 LinearLayoutGroup::PreferredSize() {
    float along = 0.0f, across = 0.0f;
    const auto& children = Children();
    for (const RectTransform* c : children) {
        const Vector2 s = c->SizeDelta;
        along += _vertical ? s.y : s.x;
        across = std::max(across, _vertical ? s.x : s.y);
    }
    if (!children.empty()) along += Spacing * static_cast<float>(children.size() - 1);
    const float padX = Padding.Left + Padding.Right, padY = Padding.Top + Padding.Bottom;
    return _vertical ? Vector2(across + padX, along + padY) : Vector2(along + padX, across + padY);
}

void LinearLayoutGroup::ApplyLayout() {
    const Vector2 own = OwnSize();
    const Vector2 inner(own.x - Padding.Left - Padding.Right, own.y - Padding.Top - Padding.Bottom);
    const Vector2 preferred = PreferredSize();   // also collects the children
    const Vector2 block(preferred.x - Padding.Left - Padding.Right, preferred.y - Padding.Top - Padding.Bottom);
    const Vector2 align = AlignmentFractions();
    // Room left over along the main axis moves the whole block; across it each child is aligned on its own.
    float cursor =
        _vertical ? std::max(0.0f, inner.y - block.y) * align.y : std::max(0.0f, inner.x - block.x) * align.x;
    for (RectTransform* c : Children()) {
        Vector2 size = c->SizeDelta;
        // Stretching changes the size across the main axis only, so the block length measured
        // above still holds.
        if (_vertical && ChildControlWidth) size.x = inner.x;
        if (!_vertical && ChildControlHeight) size.y = inner.y;
        if (_vertical) {
            Place(*c, {std::max(0.0f, inner.x - size.x) * align.x, cursor}, size);
            cursor += size.y + Spacing;
        } else {
            Place(*c, {cursor, std::max(0.0f, inner.y - size.y) * align.y}, size);
            cursor += size.x + Spacing;
        }
    }
}

}  // namespace platform
