/*
 * Passes touch controls and gestures on to the scene's InputManager. The methods for arrows,
 * buttons and movement look the manager up at the time of the call and do nothing without one.
 * Swipes and taps come in through static events, subscribed while the component is enabled; those
 * that are not refused end in the same camera and interact methods. The camera found in Awake
 * serves only to test areas on canvases that are not screen overlays.
 */
#include "game/input/GETouchInput.h"

#include <cmath>

#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/input/GETouchAxis.h"
#include "game/input/GETouchJoystick.h"
#include "game/input/InputManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

using platform::Vector2;
using Direction = MovementAxisButton;

namespace {

// The scene's input manager, never created here: without one every bridge call is a no-op.
InputManager* Manager() { return InputManager::TryGetInstance(); }

// The getter and the trigger come in as member pointers. A missing manager and a null button both
// end here with nothing triggered.
void Trigger(IMInput::IMButton* (InputManager::*button)() const, void (IMInput::IMButton::*trigger)()) {
    if (InputManager* manager = Manager())
        if (IMInput::IMButton* b = (manager->*button)()) (b->*trigger)();
}

// -1, 0 or 1: a zero input moves nothing even with a threshold of 0.
float Step(float value) { return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f); }

// Twice the signed area of (a, b, p): which side of the edge a -> b the point lies on.
float Side(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

void GETouchInput::Awake() { _camera = GetComponent<platform::Camera>(); }

void GETouchInput::OnEnable() {
    // The event is static and the handler captures this, so it would outlive the component if
    // OnDisable did not remove it by the kept token.
    _swipeToken = InputManager::OnSwipe.Add([this](const InputSwipeData& swipe) { OnSwipe(swipe); });
    _tapToken = InputManager::OnTap.Add([this](const InputTapData& tap) { OnTap(tap); });
}

void GETouchInput::OnDisable() {
    InputManager::OnSwipe.Remove(_swipeToken);
    InputManager::OnTap.Remove(_tapToken);
    _swipeToken = 0;
    _tapToken = 0;
}

// In these eight names the first direction is the arrow and the last word its press or release:
// AxisDownUp lets go of the down arrow. A release must take out the same direction its press
// added.
void GETouchInput::AxisUpDown() {
    if (InputManager* m = Manager()) m->AddButtonDownOrder(Direction::Up);
}
void GETouchInput::AxisDownDown() {
    if (InputManager* m = Manager()) m->AddButtonDownOrder(Direction::Down);
}
void GETouchInput::AxisLeftDown() {
    if (InputManager* m = Manager()) m->AddButtonDownOrder(Direction::Left);
}
void GETouchInput::AxisRightDown() {
    if (InputManager* m = Manager()) m->AddButtonDownOrder(Direction::Right);
}
void GETouchInput::AxisUpUp() {
    if (InputManager* m = Manager()) m->RemoveButtonDownOrder(Direction::Up);
}
void GETouchInput::AxisDownUp() {
    if (InputManager* m = Manager()) m->RemoveButtonDownOrder(Direction::Down);
}
void GETouchInput::AxisLeftUp() {
    if (InputManager* m = Manager()) m->RemoveButtonDownOrder(Direction::Left);
}
void GETouchInput::AxisRightUp() {
    if (InputManager* m = Manager()) m->RemoveButtonDownOrder(Direction::Right);
}

void GETouchInput::RotateCameraLeftDown() {
    Trigger(&InputManager::RotateCameraLeftButton, &IMInput::IMButton::TriggerButtonDown);
}
void GETouchInput::RotateCameraLeftUp() {
    Trigger(&InputManager::RotateCameraLeftButton, &IMInput::IMButton::TriggerButtonUp);
}
void GETouchInput::RotateCameraLeftPressed() {
    Trigger(&InputManager::RotateCameraLeftButton, &IMInput::IMButton::TriggerButtonPressed);
}
void GETouchInput::RotateCameraRightDown() {
    Trigger(&InputManager::RotateCameraRightButton, &IMInput::IMButton::TriggerButtonDown);
}
void GETouchInput::RotateCameraRightUp() {
    Trigger(&InputManager::RotateCameraRightButton, &IMInput::IMButton::TriggerButtonUp);
}
void GETouchInput::RotateCameraRightPressed() {
    Trigger(&InputManager::RotateCameraRightButton, &IMInput::IMButton::TriggerButtonPressed);
}
void GETouchInput::InteractButtonDown() {
    Trigger(&InputManager::InteractButton, &IMInput::IMButton::TriggerButtonDown);
}
void GETouchInput::InteractButtonUp() { Trigger(&InputManager::InteractButton, &IMInput::IMButton::TriggerButtonUp); }
void GETouchInput::InteractButtonPressed() {
    Trigger(&InputManager::InteractButton, &IMInput::IMButton::TriggerButtonPressed);
}
void GETouchInput::PauseButtonDown() { Trigger(&InputManager::PauseButton, &IMInput::IMButton::TriggerButtonDown); }
void GETouchInput::PauseButtonUp() { Trigger(&InputManager::PauseButton, &IMInput::IMButton::TriggerButtonUp); }
void GETouchInput::PauseButtonPressed() {
    Trigger(&InputManager::PauseButton, &IMInput::IMButton::TriggerButtonPressed);
}

// Passed on as it is, without threshold or rounding, so the 0 that GETouchAxis sends on release
// reaches the manager too.
void GETouchInput::SetHorizontalMovement(float horizontalInput) {
    if (InputManager* m = Manager()) m->SetHorizontalMovement(horizontalInput);
}

void GETouchInput::SetVerticalMovement(float verticalInput) {
    if (InputManager* m = Manager()) m->SetVerticalMovement(verticalInput);
}

void GETouchInput::SetMovement(Vector2 input) {
    // It is enough for one axis to reach the threshold. At 0.3, (0.2, 0.25) goes no further, while
    // (0.2, -0.6) passes and becomes (0, -1).
    if (std::fabs(input.x) < JoystickInputThreshold && std::fabs(input.y) < JoystickInputThreshold) return;
    InputManager* m = Manager();
    if (!m) return;
    // (0.5, 0.5) fails this strict test and gives (0, 1). How far the stick is pushed is lost
    // here: 0.4 and 1 move alike.
    if (std::fabs(input.x) > std::fabs(input.y))
        m->SetMovement(Vector2(Step(input.x), 0.0f));
    else
        m->SetMovement(Vector2(0.0f, Step(input.y)));
}

void GETouchInput::SetMovementFrom(GETouchJoystick* joystick) {
    if (joystick) SetMovement(joystick->Value());
}

void GETouchInput::SetHorizontalMovementFrom(GETouchAxis* axis) {
    // GETouchAxis stores the value before it raises AxisPressed, so a call bound there reads the
    // current one, the closing 0 included.
    if (axis) SetHorizontalMovement(axis->SentValue());
}

void GETouchInput::SetVerticalMovementFrom(GETouchAxis* axis) {
    if (axis) SetVerticalMovement(axis->SentValue());
}

void GETouchInput::GoToLevel() {
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelComplete));
    EventManager::TriggerEvent(GameEvent("Save"));
    // Blank name: the level manager goes to the next level in progress order.
    if (LevelManager* level = LevelManager::TryGetInstance()) level->GotoNextLevel("");
}

void GETouchInput::HideUI() { StartSequence(HideUISequence()); }

platform::Sequence GETouchInput::HideUISequence() {
    if (GUIManager* gui = GUIManager::TryGetInstance())
        gui->SetMobileControlsActive(false, MovementControls::Joystick, MovementControlsPosition::Mixed);
    // The GUI manager is looked up again after the wait, since the one found before could be gone
    // by then.
    co_await platform::WaitForSeconds(HideControlsDuration);
    // Always the mixed arrows, whatever the settings say: this is what the tutorial that hides them teaches.
    if (GUIManager* gui = GUIManager::TryGetInstance())
        gui->SetMobileControlsActive(true, MovementControls::Arrows, MovementControlsPosition::Mixed);
    // Lets a frame pass with the controls shown, so that a selection made in that time is cleared
    // as well.
    co_await platform::NextFrame();
    // A control selected while hidden would otherwise take the next submit.
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->ClearSelection();
    co_await platform::NextFrame();
}

void GETouchInput::OnSwipe(const InputSwipeData& swipe) {
    // The pause is tested first: a gesture in a paused game is dropped without the log line of
    // TouchInterrupted.
    if (GamePaused() || TouchInterrupted(swipe.StartPosition, swipe.EndPosition)) return;
    // A finger moving right drags the world right, which is the camera turning left.
    if (swipe.StartPosition.x - swipe.EndPosition.x > 0.0f)
        RotateCameraLeftDown();
    else
        RotateCameraRightDown();
}

void GETouchInput::OnTap(const InputTapData& tap) {
    if (GamePaused() || TouchInterrupted(tap.StartPosition, tap.EndPosition)) return;
    InteractButtonDown();
}

bool GETouchInput::GamePaused() const {
    const GameManager* game = GameManager::TryGetInstance();
    return game && game->Paused;
}

// Only the two ends count: a swipe that crosses an area but starts and finishes outside it is let
// through. The first hit ends the search, so a gesture logs at most once.
bool GETouchInput::TouchInterrupted(Vector2 first, Vector2 second) const {
    const platform::Camera* camera = _camera.Get();
    for (const auto& area : InterruptedTouchAreas) {
        const platform::RectTransform* rect = area.Get();
        if (!rect || !rect->GetGameObject().ActiveInHierarchy()) continue;
        for (Vector2 point : {first, second}) {
            if (RectangleContainsScreenPoint(*rect, point, camera)) {
                platform::Log::Info("TOUCH NOT ALLOWED!");
                return true;
            }
        }
    }
    return false;
}

bool GETouchInput::RectangleContainsScreenPoint(const platform::RectTransform& rect, Vector2 screenPoint,
                                                const platform::Camera* camera) {
    const platform::Canvas* canvas = platform::Canvas::RootCanvasOf(rect.GetGameObject());
    // An overlay rect can be compared with the screen point directly, and a rect without a canvas
    // is treated the same. Other modes have to be projected first.
    if (!canvas || canvas->RenderMode == platform::CanvasRenderMode::ScreenSpaceOverlay)
        return rect.GetScreenRect().Contains(screenPoint);
    if (!camera) return false;
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const platform::Vector3 s = camera->WorldToScreenPoint(corners[i]);
        // A point behind the camera projects to a misleading position, so one such corner is
        // enough to rule the rect out.
        if (s.z <= 0.0f) return false;   // behind the camera: not on screen
        screen[i] = Vector2(s.x, s.y);
    }
    // The projected rect is convex: the point is inside when it is on the same side of all four edges.
    bool anyNegative = false;
    bool anyPositive = false;
    // The modulo closes the outline from the last corner to the first. For corners (0,0), (0,10),
    // (10,10), (10,0), the point (5,5) gives -50 on each edge and is inside; (15,5) gives -150 on
    // the first and 50 on the third and is outside.
    for (int i = 0; i < 4; ++i) {
        const float side = Side(screen[i], screen[(i + 1) % 4], screenPoint);
        anyNegative = anyNegative || side < 0.0f;
        anyPositive = anyPositive || side > 0.0f;
    }
    // Looking for mixed signs works whichever way round the corners run on screen, as for a rect
    // seen from behind. A point on an edge gives 0 there, which sets neither flag, so it counts as
    // inside.
    return !(anyNegative && anyPositive);
}

}  // namespace GameEngine
