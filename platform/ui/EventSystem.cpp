#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/Touches.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIWorld.h"

namespace platform {

namespace {

// The object hovering is about: the nearest one that hears the pointer come or go.
GameObject* HoverTarget(GameObject* hit) {
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        if (UIEvents::Handles<PointerEnterHandler>(o) || UIEvents::Handles<PointerExitHandler>(o)) return &o;
    }
    return nullptr;
}

bool SelectableNow(const GameObject* o) { return o && o->ActiveInHierarchy(); }

// Whether the pointer may hit what lies at `object`: a branch that lets the pointer through, is faded out or is
// switched off for input is skipped, so what lies under it takes the hit (a menu under a dark fade does not).
bool PointerReaches(const GameObject& object) {
    const OpacityState state = OpacityGroup::StateAt(object);
    return state.BlocksPointer && state.Interactable && state.Alpha > 0.0f;
}

// Walks a canvas in drawing order (as UIWorld::ForEachGraphic does) placing each object once from its
// container's placement, and keeps the last graphic hit: the topmost.
struct HitWalk {
    Vector2 Point;      // canvas units
    Graphic* Top = nullptr;

    // `clip`: canvas units the masks above leave, when `clipped`.
    void Visit(const GameObject& object, const Canvas& root, const RectPlacement& container, bool clipped, Rect clip) {
        if (!object.ActiveInHierarchy()) return;
        bool targets = false, masks = false;
        for (const auto& c : object.Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* nested = ComponentCast<Canvas>(c.get()); nested && nested != &root && !nested->IsEnabled())
                return;
            if (auto* g = ComponentCast<Graphic>(c.get()); g && g->RaycastTarget && g->IsActiveAndEnabled())
                targets = true;
            if (auto* m = ComponentCast<RectMask>(c.get()); m && m->IsActiveAndEnabled()) masks = true;
        }
        const RectPlacement here =
            &object == &root.GetGameObject() ? container : RectTransform::PlaceIn(container, object);
        if (masks) {
            clip = clipped ? RectMask::Intersect(clip, here.CanvasRect()) : here.CanvasRect();
            clipped = true;
        }
        if (clipped && !clip.Contains(Point)) return;   // nothing below a mask is hit outside it
        if (targets && here.CanvasRect().Contains(Point) && PointerReaches(object))
            for (const auto& c : object.Components())
                if (auto* g = ComponentCast<Graphic>(c.get());
                    g && !g->IsDestroyed() && g->RaycastTarget && g->IsActiveAndEnabled())
                    Top = g;
        for (const Transform* child : object.GetTransform().Children())
            Visit(child->GetGameObject(), root, here, clipped, clip);
    }
};

}  // namespace

EventSystem* EventSystem::Current() {
    const UIWorld* world = UIWorld::Current();
    return world ? InCharge(*world) : nullptr;
}

EventSystem* EventSystem::InCharge(const UIWorld& world) {
    if (world.EventSystems().empty()) return nullptr;
    for (EventSystem* events : world.EventSystems())
        if (!events->YieldToOthers) return events;
    return world.EventSystems().front();
}

Graphic* EventSystem::RaycastPointer(Vector2 screenPoint) {
    UIWorld* world = UIWorld::Current();
    if (!world) return nullptr;
    // Canvases bottom first, so a hit on a later one is on top.
    Graphic* top = nullptr;
    for (const Canvas* canvas : world->Canvases()) {
        if (canvas->RenderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        HitWalk walk;
        walk.Point = screenPoint * (1.0f / canvas->EffectiveScaleFactor());
        walk.Visit(canvas->GetGameObject(), *canvas, RectTransform::PlaceRoot(*canvas), false, Rect{});
        if (walk.Top) top = walk.Top;
    }
    return top;
}

void EventSystem::OnEnable() {
    if (UIWorld* w = UIWorld::Current()) w->Add(*this);
}

void EventSystem::OnDisable() {
    if (UIWorld* w = UIWorld::Current()) w->Remove(*this);
}

void EventSystem::Start() {
    if (!_selected.Get() && FirstSelected.Get()) SetSelectedGameObject(FirstSelected.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selecting) {
        Log::Warning("EventSystem: a selection was asked for while another one was being made; it is ignored");
        return;
    }
    GameObject* old = _selected.Get();
    if (old == object) return;
    _selecting = true;
    if (old) _lastSelected.Reset(old);
    UIEvents::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    _selected.Reset(object);
    UIEvents::Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

void EventSystem::Update() {
    // Two scenes may each bring one (a menu over a persistent one); only the one in charge reads the input, or a
    // key would move the selection twice.
    if (Current() != this) return;
    ProcessPointer();
    if (SendNavigationEvents) ProcessNavigation();
}

// ---- pointer ----------------------------------------------------------------------------------------------------

EventSystem::PointerInput EventSystem::ReadMouse() {
    PointerInput in;
    const Mouse& m = Mouse::Current();
    const bool anyButton = m.GetButton(MouseButton::Left) || m.GetButtonUp(MouseButton::Left);
    // A mouse that never moved sits at the corner it started in; it points at nothing until it is used.
    if (m.Delta() != Vector2::Zero() || anyButton || m.Wheel() != Vector2::Zero()) _mouseSeen = true;
    // A locked cursor (a splash, a level) points at nothing.
    if (!_mouseSeen || m.CursorLocked()) return in;
    in.Present = true;
    in.Position = m.Position();
    in.Delta = m.Delta();
    in.Scroll = m.Wheel();
    in.Pressed = m.GetButtonDown(MouseButton::Left);
    in.Released = m.GetButtonUp(MouseButton::Left);
    return in;
}

EventSystem::PointerState* EventSystem::FingerSlot(int id) {
    PointerState* free = nullptr;
    for (size_t i = 1; i < _pointers.size(); ++i) {
        PointerState& p = _pointers[i];
        if (p.InUse && p.Id == id) return &p;
        if (!p.InUse && !free) free = &p;
    }
    if (free) {
        *free = PointerState{};
        free->Id = id;
        free->InUse = true;
    }
    return free;
}

void EventSystem::LetGo(PointerState& pointer) {
    PointerEventData event;
    event.Position = pointer.LastPointer;
    event.PressPosition = pointer.PressPosition;
    event.PointerId = pointer.Id;
    if (pointer.PressedDown) Release(pointer, event);
    UpdateHover(pointer, event);
    if (pointer.Id >= 0) pointer.InUse = false;
}

void EventSystem::ProcessPointer() {
    if (Touches::Current().Count() > 0) {
        ProcessTouches();
        return;
    }
    // Fingers that went away without ending (the touches were cleared) let go of what they held.
    for (size_t i = 1; i < _pointers.size(); ++i)
        if (_pointers[i].InUse) LetGo(_pointers[i]);
    _primary = 0;
    ProcessOne(_pointers[0], ReadMouse());
}

void EventSystem::ProcessTouches() {
    const Touches& touches = Touches::Current();
    // While fingers are down the mouse is not read; what it held is let go of, as before.
    if (_pointers[0].PressedDown || _pointers[0].Hovered) LetGo(_pointers[0]);
    for (size_t i = 1; i < _pointers.size(); ++i) {
        PointerState& p = _pointers[i];
        if (!p.InUse) continue;
        bool present = false;
        for (const Touch& t : touches.All()) present = present || t.Id == p.Id;
        if (!present) LetGo(p);
    }
    for (const Touch& t : touches.All()) {
        PointerState* slot = FingerSlot(t.Id);
        if (!slot) continue;
        if (&t == &touches.Get(0)) _primary = static_cast<int>(slot - _pointers.data());
        PointerInput in;
        // A touch has no hover before it lands or after it lifts.
        in.Present = true;
        in.Id = t.Id;
        in.Position = t.Position;
        in.Delta = t.DeltaPosition;
        in.Pressed = t.Phase == TouchPhase::Began;
        in.Released = t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
        ProcessOne(*slot, in);
        if (in.Released) slot->InUse = false;
    }
}

void EventSystem::ProcessOne(PointerState& pointer, const PointerInput& in) {
    PointerEventData event;
    event.Position = in.Present ? in.Position : pointer.LastPointer;
    event.Delta = in.Delta;
    event.ScrollDelta = in.Scroll;
    event.PressPosition = pointer.PressPosition;
    event.PointerId = in.Id;
    if (!in.Present) {
        // The pointer went away (cursor locked, touch over): whatever it held is let go and nothing stays hovered.
        if (pointer.PressedDown) Release(pointer, event);
        UpdateHover(pointer, event);
        return;
    }
    const bool moved = in.Delta != Vector2::Zero() || in.Position != pointer.LastPointer;
    pointer.LastPointer = in.Position;
    if (moved || in.Pressed) _pointerMode = true;

    // The hit test is the costly part of a frame with hundreds of widgets, so a pointer that did nothing keeps
    // what it was over, unless that went out of its reach.
    GameObject* hovered = pointer.Hovered.Get();
    const bool stale = hovered && !(hovered->ActiveInHierarchy() && PointerReaches(*hovered));
    const bool act = moved || in.Pressed || in.Released || in.Scroll != Vector2::Zero() || stale;
    if (!act) return;
    Graphic* hit = RaycastPointer(in.Position);
    event.Hit = hit ? &hit->GetGameObject() : nullptr;

    UpdateHover(pointer, event);
    if (in.Pressed) Press(pointer, event);
    if (pointer.PressedDown) DragStep(pointer, event);
    if (event.ScrollDelta != Vector2::Zero()) Scroll(event);
    if (in.Released && pointer.PressedDown) {
        Release(pointer, event);
        if (in.Id >= 0) {
            event.Hit = nullptr;
            UpdateHover(pointer, event);
        }
    }
}

void EventSystem::UpdateHover(PointerState& pointer, PointerEventData& event) {
    GameObject* target = HoverTarget(event.Hit);
    GameObject* old = pointer.Hovered.Get();
    if (target == old) return;
    pointer.Hovered.Reset(target);
    UIEvents::Execute<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    UIEvents::Execute<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::Press(PointerState& pointer, PointerEventData& event) {
    pointer.PressedDown = true;
    pointer.Dragging = false;
    pointer.PressPosition = event.Position;
    event.PressPosition = event.Position;
    GameObject* down = UIEvents::FindHandler<PointerDownHandler>(event.Hit);
    GameObject* click = UIEvents::FindHandler<PointerClickHandler>(event.Hit);
    GameObject* drag = UIEvents::FindHandler<DragHandler>(event.Hit);
    pointer.Pressed.Reset(down ? down : click);
    pointer.ClickTarget.Reset(click);
    pointer.DragTarget.Reset(drag);
    UIEvents::Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::DragStep(PointerState& pointer, PointerEventData& event) {
    GameObject* target = pointer.DragTarget.Get();
    if (!target) return;
    if (!pointer.Dragging) {
        const float threshold = DragThreshold * Screen::Dpi() / Screen::DefaultDpi;
        if ((event.Position - pointer.PressPosition).Magnitude() < threshold) return;
        pointer.Dragging = true;
        UIEvents::Execute<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
    }
    if (event.Delta != Vector2::Zero())
        UIEvents::Execute<DragHandler>(pointer.DragTarget.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Release(PointerState& pointer, PointerEventData& event) {
    UIEvents::Execute<PointerUpHandler>(pointer.Pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* click = pointer.ClickTarget.Get();
    // A press that turned into another widget's drag (a list scrolled by a finger on one of its buttons) is no
    // click; released elsewhere, it is none either.
    const bool draggedAway = pointer.Dragging && pointer.DragTarget.Get() != click;
    if (click && !draggedAway && UIEvents::FindHandler<PointerClickHandler>(event.Hit) == click)
        UIEvents::Execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (pointer.Dragging)
        UIEvents::Execute<EndDragHandler>(pointer.DragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(event); });
    pointer.PressedDown = false;
    pointer.Dragging = false;
    pointer.Pressed.Reset();
    pointer.ClickTarget.Reset();
    pointer.DragTarget.Reset();
}

void EventSystem::Scroll(PointerEventData& event) {
    GameObject* target = UIEvents::FindHandler<ScrollHandler>(event.Hit);
    UIEvents::Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(event); });
}

// ---- navigation -------------------------------------------------------------------------------------------------

InputPlayer* EventSystem::Player() const {
    InputMapping* mapping = InputMapping::Current();
    return mapping && mapping->IsReady() ? mapping->GetPlayer(PlayerId) : nullptr;
}

bool EventSystem::TakeBackHighlight() {
    const bool had = _pointerMode;
    _pointerMode = false;
    return had;
}

void EventSystem::ProcessNavigation() {
    InputPlayer* player = Player();
    if (!player) return;
    const float h = player->GetAxisRaw(HorizontalAction), v = player->GetAxisRaw(VerticalAction);
    MoveDirection direction = MoveDirection::None;
    if (std::max(std::fabs(h), std::fabs(v)) >= MoveThreshold) {
        if (std::fabs(h) > std::fabs(v)) direction = h > 0.0f ? MoveDirection::Right : MoveDirection::Left;
        else direction = v > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    }
    // Real time: menus are driven while the game is paused.
    const double now = Engine::Current()->GetClock().RealTime;
    constexpr double slack = 1e-6;   // a delay of whole frames must not miss its frame by a rounding step
    if (direction == MoveDirection::None) {
        _heldDirection = MoveDirection::None;
    } else if (direction != _heldDirection) {
        _heldDirection = direction;
        _nextRepeat = now + RepeatDelay;
        SendMove(direction);
    } else if (RepeatRate > 0.0f && now + slack >= _nextRepeat) {
        const double period = 1.0 / RepeatRate;
        // Keep the rate on average across frames, but after a long stall start counting afresh.
        _nextRepeat = _nextRepeat + period > now ? _nextRepeat + period : now + period;
        SendMove(direction);
    }
    if (player->GetButtonDown(SubmitAction)) {
        TakeBackHighlight();
        UIEvents::Execute<SubmitHandler>(_selected.Get(), [](SubmitHandler& s) { s.OnSubmit(); });
    }
    if (player->GetButtonDown(CancelAction)) {
        TakeBackHighlight();
        UIEvents::Execute<CancelHandler>(_selected.Get(), [](CancelHandler& c) { c.OnCancel(); });
    }
}

void EventSystem::SendMove(MoveDirection direction) {
    GameObject* selected = _selected.Get();
    const bool tookBack = TakeBackHighlight();
    if (!SelectableNow(selected)) {
        // Nothing to move from: the press brings back the last selection, or the first one.
        GameObject* last = _lastSelected.Get();
        SetSelectedGameObject(SelectableNow(last) ? last : FirstSelected.Get());
        return;
    }
    // The first press after the pointer had the highlight only shows where the selection is.
    if (tookBack) return;
    MoveEventData event;
    event.Direction = direction;
    UIEvents::Execute<MoveHandler>(selected, [&](MoveHandler& m) { m.OnMove(event); });
}

}  // namespace platform
