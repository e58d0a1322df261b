#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

bool IsBelow(const GameObject& object, const Transform& ancestor) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

// The shift along one axis that keeps [lo, hi] (the content) over [viewLo, viewHi]: content that fits sits at
// the start end (`startAtHigh`: the top), longer content leaves no gap at either end.
float Hold(float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
    if (hi - lo <= viewHi - viewLo) return startAtHigh ? viewHi - hi : viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    if (lo > viewLo) return viewLo - lo;
    return 0.0f;
}

}  // namespace

Rect ScrollRect::ViewRect() const {
    const RectTransform* view = Viewport.Get();
    return RectTransform::CanvasRectOf(view ? view->GetGameObject() : GetGameObject());
}

float ScrollRect::CanvasScale() const {
    const Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
    return canvas ? canvas->EffectiveScaleFactor() : 1.0f;
}

Vector2 ScrollRect::Overshoot() const {
    const RectTransform* content = Content.Get();
    if (!content) return Vector2::Zero();
    const Rect c = content->GetCanvasRect(), v = ViewRect();
    return {Horizontal ? Hold(c.XMin(), c.XMax(), v.XMin(), v.XMax(), false) : 0.0f,
            Vertical ? Hold(c.YMin(), c.YMax(), v.YMin(), v.YMax(), true) : 0.0f};
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Vector2 before = content->AnchoredPosition;
    // Canvas units are the content's own units as long as nothing between them is scaled.
    if (Horizontal) content->AnchoredPosition.x += delta.x;
    if (Vertical) content->AnchoredPosition.y += delta.y;
    if (HoldContent) content->AnchoredPosition += Overshoot();
    if (content->AnchoredPosition != before) OnValueChanged.Invoke(this, NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = Content.Get();
    if (!content) return {0.0f, 1.0f};
    const Rect c = content->GetCanvasRect(), v = ViewRect();
    const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
    return {hiddenX > 0.0f ? std::clamp((v.XMin() - c.XMin()) / hiddenX, 0.0f, 1.0f) : 0.0f,
            hiddenY > 0.0f ? std::clamp(1.0f - (c.YMax() - v.YMax()) / hiddenY, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* content = Content.Get();
    if (!content) return;
    const Rect c = content->GetCanvasRect(), v = ViewRect();
    const float hiddenX = std::max(0.0f, c.width - v.width), hiddenY = std::max(0.0f, c.height - v.height);
    const float x = std::clamp(position.x, 0.0f, 1.0f), y = std::clamp(position.y, 0.0f, 1.0f);
    MoveContent({(v.XMin() - x * hiddenX) - c.XMin(), (v.YMax() + (1.0f - y) * hiddenY) - c.YMax()});
}

void ScrollRect::ShowRect(const GameObject& object) {
    const Rect r = RectTransform::CanvasRectOf(object), v = ViewRect();
    Vector2 d;
    if (r.YMax() > v.YMax()) d.y = v.YMax() - r.YMax();
    else if (r.YMin() < v.YMin()) d.y = v.YMin() - r.YMin();
    if (r.XMin() < v.XMin()) d.x = v.XMin() - r.XMin();
    else if (r.XMax() > v.XMax()) d.x = v.XMax() - r.XMax();
    MoveContent(d);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (const RectTransform* content = Content.Get()) _dragStartContent = content->AnchoredPosition;
    // From where the press began, so the content stays under the finger across the drag threshold.
    _dragStartPointer = event.PressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Vector2 moved = (event.Position - _dragStartPointer) * (1.0f / CanvasScale());
    const Vector2 target = _dragStartContent + moved;
    MoveContent(target - content->AnchoredPosition);
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    Vector2 notches = event.ScrollDelta;
    // A wheel that only turns up and down scrolls a list that only moves sideways.
    if (Horizontal && !Vertical && notches.x == 0.0f) notches.x = -notches.y;
    // Turning the wheel away shows what is above: the content moves down.
    MoveContent({-notches.x * ScrollSensitivity, -notches.y * ScrollSensitivity});
}

void ScrollRect::LateUpdate() {
    MoveContent(Vector2::Zero());
    const RectTransform* content = Content.Get();
    const EventSystem* es = EventSystem::Current();
    GameObject* selected = es ? es->SelectedGameObject() : nullptr;
    if (!FollowSelection || !content || selected == _followed.Get()) return;
    _followed.Reset(selected);
    // Only keys and pads: a row pressed with the pointer stays where it is, under the pointer, so its click lands.
    if (selected && !es->PointerHasHighlight() && IsBelow(*selected, content->GetTransform())) ShowRect(*selected);
}

}  // namespace platform
