/*
 * Works out which state a pickable element is in from its own flags, the pointer and the event
 * system's selection, and paints that state on a target graphic. Pointer and move events change
 * only the flags or the selection; LateUpdate then derives the state and repaints when something
 * differs from what was last shown. Enabling adds the element to the current UI world, whose list
 * is scanned for neighbours, and disabling removes it. Awake has to come before the first repaint,
 * because the tints and sprite fallbacks start from the look it records.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"

namespace platform {

namespace {

// None and Explicit give false on both axes; the callers handle Explicit before asking.
bool Allows(NavigationMode mode, bool horizontal) {
    if (mode == NavigationMode::Automatic) return true;
    return horizontal ? mode == NavigationMode::Horizontal : mode == NavigationMode::Vertical;
}

// A link that is unset or leads to an element that can't be navigated to ends the move; its own
// links are not followed further.
Selectable* Usable(Selectable* s) { return s && s->IsNavigable() ? s : nullptr; }

}  // namespace

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && OpacityGroup::InteractableAt(GetGameObject());
}

// For a single question. Loops over many elements should pass one OpacityStates to the overload
// instead, as FindSelectable does.
bool Selectable::IsNavigable() const {
    OpacityStates states;
    return IsNavigable(states);
}

bool Selectable::IsNavigable(OpacityStates& states) const {
    // A faded-out menu is not reached by keys either; code may still select in it.
    if (!Interactable || !IsActiveAndEnabled() || Navigation.Mode == NavigationMode::None) return false;
    const OpacityState state = states.Of(GetGameObject());
    return state.Interactable && state.Alpha > 0.0f;
}

// _world is set only between OnEnable and OnDisable; outside that span the current event system
// answers.
EventSystem* Selectable::Events() const {
    if (!_world) return EventSystem::Current();
    return EventSystem::InCharge(*_world);
}

bool Selectable::IsSelected() const {
    const EventSystem* es = Events();
    return es && es->SelectedGameObject() == &GetGameObject();
}

// Does not ask IsNavigable, so code can select what keys can't reach. Without an event system
// nothing happens.
void Selectable::Select() {
    if (EventSystem* es = Events()) es->SetSelectedGameObject(&GetGameObject());
}

SelectionState Selectable::CurrentState() const {
    OpacityStates states;
    return CurrentState(states);
}

// The order of the tests is the priority: disabled hides a press, and a press hides both highlight
// and selection.
SelectionState Selectable::CurrentState(OpacityStates& states) const {
    if (!Interactable || !IsActiveAndEnabled() || !states.Of(GetGameObject()).Interactable)
        return SelectionState::Disabled;
    // Sliding off while holding the button keeps the pressed look, since leaving clears only
    // _hovered.
    if (_pressed) return SelectionState::Pressed;
    const EventSystem* es = Events();
    // The pointer and the selection never both show: whichever was used last has the highlight.
    if (!es || es->PointerHasHighlight()) return _hovered ? SelectionState::Highlighted : SelectionState::Normal;
    return es->SelectedGameObject() == &GetGameObject() ? SelectionState::Selected : SelectionState::Normal;
}

namespace {

// Screen rects of many objects, most of which share a container (the buttons of one menu): the container is
// placed once for a run of siblings rather than again from the root for each.
class ScreenRects {
public:
    Rect Of(const GameObject& object) {
        const GameObject* container = RectTransform::ContainerOf(object);
        // An object that is a canvas of its own may be a root below a plain rect: placed the long way.
        if (!container || object.GetComponent<Canvas>()) return RectTransform::ScreenRectOf(object);
        // Only the last container is remembered: objects in containers A, A, B, A cause three
        // placements, not two.
        if (container != _container) {
            _container = container;
            _placement = RectTransform::PlacementOf(*container);
            const Canvas* canvas = Canvas::RootCanvasOf(*container);
            // Only an overlay canvas scales its units here: at factor 2, a rect at x 10 and 50
            // wide becomes x 20 and 100 wide. Other canvases keep factor 1.
            _scale = canvas && canvas->RenderMode == CanvasRenderMode::ScreenSpaceOverlay
                         ? canvas->EffectiveScaleFactor()
                         : 1.0f;
        }
        const Rect r = RectTransform::PlaceIn(_placement, object).CanvasRect();
        return Rect(r.x * _scale, r.y * _scale, r.width * _scale, r.height * _scale);
    }

private:
    // The kept placement goes stale once the container moves, so an instance should last for one
    // search only.
    const GameObject* _container = nullptr;
    RectPlacement _placement;
    float _scale = 1.0f;
};

}  // namespace

Selectable* Selectable::FindSelectable(Vector2 direction) const {
    UIWorld* world = UIWorld::Current();
    if (!world || direction == Vector2::Zero()) return nullptr;
    const Vector2 dir = direction.Normalized();
    const Rect own = RectTransform::ScreenRectOf(GetGameObject());
    // From the edge the move leaves by, so an element overlapping this one's centre line still counts as ahead.
    const Vector2 from = own.Center() + Vector2(dir.x * own.width * 0.5f, dir.y * own.height * 0.5f);
    ScreenRects rects;
    OpacityStates states;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : world->Selectables()) {
        if (other == this || !other->IsNavigable(states)) continue;
        const Vector2 to = rects.Of(other->GetGameObject()).Center() - from;
        const float along = Vector2::Dot(dir, to);
        // Drops what lies behind or exactly sideways, and also keeps a zero vector out of the
        // division below.
        if (along <= 0.0f) continue;
        // Moving right, an element 100 straight ahead scores 100 / 10000 = 0.01, while one 50
        // ahead and 100 to the side scores 50 / 12500 = 0.004 and loses. On equal scores the
        // earlier one in the world's list stays.
        const float score = along / to.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// In explicit mode the link alone decides, with no search to fall back on. The other three
// directions work alike.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (Navigation.Mode == NavigationMode::Explicit) return Usable(Navigation.SelectOnLeft.Get());
    return Allows(Navigation.Mode, true) ? FindSelectable({-1.0f, 0.0f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (Navigation.Mode == NavigationMode::Explicit) return Usable(Navigation.SelectOnRight.Get());
    return Allows(Navigation.Mode, true) ? FindSelectable({1.0f, 0.0f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (Navigation.Mode == NavigationMode::Explicit) return Usable(Navigation.SelectOnUp.Get());
    return Allows(Navigation.Mode, false) ? FindSelectable({0.0f, 1.0f}) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (Navigation.Mode == NavigationMode::Explicit) return Usable(Navigation.SelectOnDown.Get());
    return Allows(Navigation.Mode, false) ? FindSelectable({0.0f, -1.0f}) : nullptr;
}

// With no neighbour the selection stays where it is.
void Selectable::OnMove(const MoveEventData& event) {
    Selectable* next = nullptr;
    switch (event.Direction) {
        case MoveDirection::Left: next = FindSelectableOnLeft(); break;
        case MoveDirection::Right: next = FindSelectableOnRight(); break;
        case MoveDirection::Up: next = FindSelectableOnUp(); break;
        case MoveDirection::Down: next = FindSelectableOnDown(); break;
        case MoveDirection::None: break;
    }
    if (next) next->Select();
}

void Selectable::OnPointerEnter(const PointerEventData&) { _hovered = true; }

void Selectable::OnPointerExit(const PointerEventData&) { _hovered = false; }

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (event.Button != MouseButton::Left) return;
    // Inner parts of a composite row (navigation none) leave the selection to the row.
    if (IsInteractable() && Navigation.Mode != NavigationMode::None) Select();
    // Asked again after Select, so the flag follows the state that selecting left behind. Parts
    // with navigation none get here too and still show a press.
    _pressed = IsInteractable();
}

// No check for interactable here, so an element disabled during a press still drops the flag on
// release.
void Selectable::OnPointerUp(const PointerEventData& event) {
    if (event.Button == MouseButton::Left) _pressed = false;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

// Taken once, before any tint is applied. Without a target graphic the base stays white with no
// sprite.
void Selectable::Awake() {
    if (Graphic* g = Target()) {
        _baseColor = g->Color;
        if (auto* image = dynamic_cast<Image*>(g)) _baseSprite = image->Sprite;
    }
}

// Refreshes at once, so the right look is there before the first LateUpdate.
void Selectable::OnEnable() {
    _world = UIWorld::Current();
    if (_world) _world->Add(*this);
    RefreshState();
}

void Selectable::OnDisable() {
    if (_world) _world->Remove(*this);
    _world = nullptr;
    // Cleared so that an element hidden under the pointer or during a press doesn't come back
    // highlighted or pressed.
    _hovered = _pressed = false;
}

// Elements in a world share its group states for the pass rather than each building their own.
void Selectable::LateUpdate() {
    if (_world)
        RefreshState(_world->LateUpdateStates());
    else
        RefreshState();
}

Color Selectable::TintOf(SelectionState state) const {
    // Indexed by SelectionState, so the entries must keep the order of that enumeration.
    const Color tints[] = {Colors.NormalColor, Colors.HighlightedColor, Colors.PressedColor, Colors.SelectedColor,
                           Colors.DisabledColor};
    const Color t = tints[static_cast<int>(state)];
    const float k = Colors.ColorMultiplier;
    // The multiplier leaves alpha alone: 0.5 turns the pressed 0.78 into 0.39 at unchanged
    // opacity.
    return Color(t.r * k, t.g * k, t.b * k, t.a);
}

void Selectable::RefreshState() {
    OpacityStates states;
    RefreshState(states);
}

void Selectable::RefreshState(OpacityStates& states) {
    const SelectionState state = CurrentState(states);
    // A tint changed from code shows at once too, not only at the next change of state.
    const Color tint = TintOf(state);
    // _shownOnce forces the first paint, when the remembered values are only defaults and could
    // match by chance.
    if (_shownOnce && state == _shown && tint == _shownTint && Transition == _shownTransition) return;
    _shownOnce = true;
    _shown = state;
    _shownTint = tint;
    _shownTransition = Transition;
    ApplyState(state);
}

void Selectable::ApplyState(SelectionState state) {
    Graphic* g = Target();
    if (!g) return;
    if (Transition == SelectionTransition::ColorTint) {
        // Starts from the authored colour, not the current one; otherwise tints would pile up, two
        // presses giving 0.78 * 0.78, about 0.61.
        g->Color = _baseColor * TintOf(state);
    } else if (Transition == SelectionTransition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Also in SelectionState order. Normal has no path of its own and takes the authored
        // sprite, as does a state whose path is empty.
        const std::string* swaps[] = {nullptr, &Sprites.HighlightedSprite, &Sprites.PressedSprite,
                                      &Sprites.SelectedSprite, &Sprites.DisabledSprite};
        const std::string* sprite = swaps[static_cast<int>(state)];
        // Assigning copies a string; only on a change of state, which is not every frame.
        image->Sprite = sprite && !sprite->empty() ? *sprite : _baseSprite;
    }
}

}  // namespace platform
