#pragma once
// Drives the UI of its canvas world: keeps the selected object (which may be none), tells components what the
// pointer does (enter, exit, down, up, click, drag, scroll) and turns the UI actions of the first player into
// navigation (move with a repeat delay and rate, submit, cancel) for the selected object. Moving the mouse hands
// the highlight to the pointer; the next key or pad move hands it back to the selection.
// It runs at the start of the update step (UpdateOrder), so everything after it sees this frame's UI events.
// A hidden branch (opacity alpha 0 or not interactable) takes no pointer hits; code may still select in it.

#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/UIEventData.h"

namespace platform {

class GameObject;
class Graphic;
class InputPlayer;
class UIWorld;

class EventSystem : public Component {
public:
    static constexpr int UpdateOrder = -2000;   // before the game's input manager (-1000) and every menu

    Ref<GameObject> FirstSelected;               ///< selected when it starts, and when a move finds no selection
    int PlayerId = 0;                            ///< the input player whose UI actions navigate
    std::string HorizontalAction = "UIHorizontal";   ///< axis: right positive
    std::string VerticalAction = "UIVertical";       ///< axis: up positive
    std::string SubmitAction = "UISubmit";           ///< button
    std::string CancelAction = "UICancel";           ///< button
    float MoveThreshold = 0.5f;     ///< |axis| from which a direction counts as pushed (0..1)
    float RepeatDelay = 0.5f;       ///< s of real time a direction is held before it repeats
    float RepeatRate = 10.0f;       ///< moves per second once repeating; 0 or less: no repeat
    float DragThreshold = 10.0f;    ///< pixels at 96 dpi (scaled with the density) a press moves before it drags
    bool SendNavigationEvents = true;   ///< false: keys and pads do not navigate (the pointer still works)
    /// A background one (a level's touch overlay): drives only while no other enabled event system exists, so a
    /// menu that brings its own (the pause screen) takes over while it is shown.
    bool YieldToOthers = false;

    std::string TypeName() const override { return "EventSystem"; }
    int ExecutionOrder() const override { return UpdateOrder; }

    // The event system of the current engine's UI (the first enabled one that does not yield, else the first
    // enabled one), or nullptr.
    static EventSystem* Current();
    // The one in charge among a UI world's enabled event systems, by the same rule; nullptr when it has none.
    static EventSystem* InCharge(const UIWorld& world);

    GameObject* SelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object and selects the new one (none clears). A call from inside a select or deselect
    // notice is refused with a warning, so two notices never interleave.
    void SetSelectedGameObject(GameObject* object);
    void ClearSelection() { SetSelectedGameObject(nullptr); }
    // The object selected before the current one (or the current one when nothing is selected now).
    GameObject* LastSelectedGameObject() const { return _lastSelected.Get(); }

    // True after the mouse moved or pressed, until the next navigation input: selectables then show the pointer's
    // highlight and draw the selection plain.
    bool PointerHasHighlight() const { return _pointerMode; }
    // Of the first finger down, else of the mouse.
    GameObject* HoveredGameObject() const { return Primary().Hovered.Get(); }
    bool IsPointerPressed() const { return Primary().PressedDown; }
    bool IsDragging() const { return Primary().Dragging; }

    // The topmost graphic the pointer can hit at a screen point: like UIRaycaster, but hidden branches (opacity
    // alpha 0) and non-interactable ones do not count and let the pointer through.
    static Graphic* RaycastPointer(Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    struct PointerInput {
        bool Present = false;   // a mouse that has been seen, or a touch
        int Id = -1;
        Vector2 Position, Delta, Scroll;
        bool Pressed = false, Released = false;
    };
    // What one pointer holds: the mouse, or one finger (each finger presses, drags and hovers on its own, so a
    // thumb on a stick and another on a button both work).
    struct PointerState {
        int Id = -1;   // -1 the mouse, else the touch id
        bool InUse = false;
        Ref<GameObject> Hovered, Pressed, ClickTarget, DragTarget;
        Vector2 PressPosition, LastPointer;
        bool PressedDown = false, Dragging = false;
    };
    static constexpr int MaxPointers = 11;   // the mouse and ten fingers; more fingers are not heard

    PointerInput ReadMouse();
    void ProcessPointer();
    void ProcessTouches();
    void ProcessOne(PointerState& pointer, const PointerInput& in);
    // Lets go of what the pointer held and of its hover, and frees a finger's slot.
    void LetGo(PointerState& pointer);
    PointerState* FingerSlot(int id);
    void ProcessNavigation();
    void UpdateHover(PointerState& pointer, PointerEventData& event);
    void Press(PointerState& pointer, PointerEventData& event);
    void Release(PointerState& pointer, PointerEventData& event);
    void DragStep(PointerState& pointer, PointerEventData& event);
    void Scroll(PointerEventData& event);
    void SendMove(MoveDirection direction);
    // Brings the selection back after the pointer had the highlight; true when the input was used up doing so.
    bool TakeBackHighlight();
    InputPlayer* Player() const;
    const PointerState& Primary() const { return _pointers[static_cast<size_t>(_primary)]; }

    Ref<GameObject> _selected, _lastSelected;
    std::array<PointerState, MaxPointers> _pointers{};   // [0] is the mouse
    int _primary = 0;   // the pointer the accessors describe: the first finger down, else the mouse
    bool _mouseSeen = false, _pointerMode = false, _selecting = false;
    MoveDirection _heldDirection = MoveDirection::None;
    double _nextRepeat = 0.0;
};

}  // namespace platform
