#pragma once
// A UI element the player can pick: with the pointer (hover highlights, a press selects) and with keys or a pad
// (moves go to the neighbour found by the navigation: explicit links, or the nearest element that way on screen).
// Its look follows its state (normal, highlighted, pressed, selected, disabled) as a tint of its target
// graphic's authored colour or as a swap of its sprite. Buttons, sliders and toggles build on it.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIEventHandlers.h"

namespace platform {

class EventSystem;
class Graphic;
class Selectable;
class UIWorld;

enum class NavigationMode {
    None,         // keys and pads never select it, nor move from it
    Horizontal,   // automatic, left and right only
    Vertical,     // automatic, up and down only
    Automatic,    // the nearest selectable in the direction of the move
    Explicit,     // the four links below
};

struct Navigation {
    NavigationMode Mode = NavigationMode::Automatic;   ///< how moves leave this element
    Ref<Selectable> SelectOnUp;                        ///< explicit targets; kept when the mode changes
    Ref<Selectable> SelectOnDown;
    Ref<Selectable> SelectOnLeft;
    Ref<Selectable> SelectOnRight;
};

enum class SelectionTransition { None, ColorTint, SpriteSwap };

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color NormalColor = Color::White();                    ///< multiplies the target graphic's authored colour
    Color HighlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color PressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color SelectedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color DisabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float ColorMultiplier = 1.0f;                          ///< scales the tint (above 1 brightens)
};

struct SpriteState {
    std::string HighlightedSprite;   ///< image resource paths; empty keeps the authored sprite in that state
    std::string PressedSprite;
    std::string SelectedSprite;
    std::string DisabledSprite;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    bool Interactable = true;                                        ///< false: disabled look, no input
    platform::Navigation Navigation;                                 ///< how key and pad moves leave it
    SelectionTransition Transition = SelectionTransition::ColorTint;  ///< how its state shows
    Ref<Graphic> TargetGraphic;   ///< tinted or swapped; the graphic on its own object when unset. Its colour and
                                  ///< sprite when the selectable wakes are the authored look the states start from
    ColorBlock Colors;
    SpriteState Sprites;

    std::string TypeName() const override { return "Selectable"; }

    // Interactable, active and enabled, and no opacity group above it switches input off.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { Interactable = interactable; }
    // Changes only the mode; the explicit links stay for when it is switched back.
    void SetNavigationMode(NavigationMode mode) { Navigation.Mode = mode; }

    SelectionState CurrentState() const;
    // The same with the group states of a pass over many selectables.
    SelectionState CurrentState(OpacityStates& states) const;
    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _pressed; }
    bool IsSelected() const;
    // Makes it the event system's selected object.
    void Select();

    // The neighbour a move in that direction goes to (nullptr: stay), as the navigation mode says.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The selectable that a move along `direction` (screen space, y up) reaches: of those that can be navigated
    // to and lie ahead of this one's edge, the one with the best ratio of distance along the move to squared
    // distance, so near elements in line win over far ones and over ones off to the side.
    Selectable* FindSelectable(Vector2 direction) const;
    // Whether keys and pads may move the selection here.
    bool IsNavigable() const;
    bool IsNavigable(OpacityStates& states) const;

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnMove(const MoveEventData& event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The state is shown once per frame, after everything that may change it.
    void LateUpdate() override;

protected:
    // Shows a state on the target graphic; widgets with more parts extend it.
    virtual void ApplyState(SelectionState state);
    Graphic* Target() const;
    void RefreshState();
    void RefreshState(OpacityStates& states);
    // The colour a state multiplies the target graphic's authored colour by.
    Color TintOf(SelectionState state) const;

private:
    // The event system of its world; the world is kept from OnEnable, as it outlives every component.
    EventSystem* Events() const;
    UIWorld* _world = nullptr;
    Color _baseColor = Color::White();
    std::string _baseSprite;
    bool _hovered = false, _pressed = false, _shownOnce = false;
    SelectionState _shown = SelectionState::Normal;
    Color _shownTint;
    SelectionTransition _shownTransition = SelectionTransition::None;
};

}  // namespace platform
