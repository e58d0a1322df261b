/*
 * Turns sticks, keys and touches into movement vectors, button states and swipe or tap notices.
 * Start picks touch or desktop mode, builds the buttons and looks up the action ids; without
 * action maps, desktop reading falls back to the engine's named axes. Update reads either the
 * touch values and gestures or the desktop devices, and LateUpdate copies the button states before
 * moving them on. Primary movement goes first through the arrow rule and then through the camera's
 * quarter turn.
 */
#include "game/input/InputManager.h"

#include <algorithm>
#include <cmath>

#include "game/ui/GUIManager.h"
#include "platform/input/InputAxes.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/Touches.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::InputMapping;
using platform::InputPlayer;
using platform::Vector2;
using platform::Vector3;
using ButtonStates = IMInput::ButtonStates;

namespace {

// The one action the manager looks up that this game's action table leaves out on purpose: no game part shoots.
constexpr const char* ShootAction = "Shoot";
// Read from the system player instead of the one named by PlayerID, and fed into the same pause
// button.
constexpr const char* SystemPauseAction = "SystemPause";

// Removes one copy at most and ignores a direction that is not listed: taking Left out of [Left,
// Up, Left] leaves [Up, Left].
void RemoveFirst(std::vector<MovementAxisButton>& list, MovementAxisButton direction) {
    auto it = std::find(list.begin(), list.end(), direction);
    if (it != list.end()) list.erase(it);
}

// The end-of-frame step of one button state: a press becomes a hold, a release becomes rest.
ButtonStates Settled(ButtonStates state) {
    if (state == ButtonStates::ButtonDown) return ButtonStates::ButtonPressed;
    if (state == ButtonStates::ButtonUp) return ButtonStates::Off;
    return state;
}

}  // namespace

// The index follows _buttonList: 0 pause, 1 interact, 2 rotate left, 3 rotate right. The answer is
// the copy made by the last LateUpdate, so it does not change during an Update; an index out of
// range reads as Off.
ButtonStates InputManager::ButtonStateInUpdates(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttonStatesInUpdates.size())) return ButtonStates::Off;
    return _buttonStatesInUpdates[static_cast<std::size_t>(index)];
}

void InputManager::Awake() { Singleton<InputManager>::Awake(); }

void InputManager::Start() {
    ControlsModeDetection();
    // Buttons and axis names come before the action maps: FindActions derives the action names
    // from them, and the fallback uses them as they are.
    InitializeButtons();
    InitializeAxis();

    InputMapping* service = InputMapping::Current();
    InputPlayer* player = service && service->IsReady() ? service->GetPlayer(PlayerID) : nullptr;
    if (!player) {
        const std::string why = !service || !service->IsReady()
                                    ? std::string("the action maps are not ready")
                                    : "the action maps have no player \"" + PlayerID + "\"";
        platform::Log::Error("InputManager: " + why + "; the default input handler (the engine's named axes) is used");
        _initialized = false;
        return;
    }
    // The id is kept, not the pointer; Player() looks the player up again on each call.
    _playerId = player->Id();
    FindActions();
    _initialized = true;
}

// Needs a current InputMapping, which Start has checked before calling. An action that is not
// found gets the id -1, and the readers skip it or take it as zero, so a partly filled table still
// works.
void InputManager::FindActions() {
    InputMapping& service = *InputMapping::Current();
    auto find = [&](const std::string& name, const std::string& forWhat) {
        const platform::InputAction* action = service.GetAction(name);
        if (!action)
            platform::Log::Warning("InputManager: the input actions have no action \"" + name + "\" (expected one for " +
                                   forWhat + "); it is not read");
        return action ? action->Id : -1;
    };
    // The ids run parallel to _buttonList: entry i belongs to button i, and GetInputButtons pairs
    // them the same way.
    for (std::size_t i = 0; i < _buttonList.size() && i < _buttonActionIds.size(); ++i)
        _buttonActionIds[i] = find(ActionNameOf(_buttonList[i]->ButtonID), "the button " + _buttonList[i]->ButtonID);
    _horizontalActionId = find(ActionNameOf(_axisHorizontal), "the axis " + _axisHorizontal);
    _verticalActionId = find(ActionNameOf(_axisVertical), "the axis " + _axisVertical);
    _secondaryHorizontalActionId = find(ActionNameOf(_axisSecondaryHorizontal), "the axis " + _axisSecondaryHorizontal);
    _secondaryVerticalActionId = find(ActionNameOf(_axisSecondaryVertical), "the axis " + _axisSecondaryVertical);
    _systemPauseActionId = find(SystemPauseAction, "the system pause");
    // Shooting is optional: a table without it simply has no shoot axis, and nothing is said or read.
    const platform::InputAction* shoot = service.GetAction(ShootAction);
    _shootActionId = shoot ? shoot->Id : -1;
}

// With PlayerID "Player1", "Player1_Pause" gives "Pause"; a name without the prefix comes back
// unchanged.
std::string InputManager::ActionNameOf(const std::string& prefixedName) const {
    const std::string prefix = PlayerID + "_";
    if (prefixedName.compare(0, prefix.size(), prefix) == 0) return prefixedName.substr(prefix.size());
    return prefixedName;
}

// Null until Start has found the player, and also when the service is gone later, so callers must
// check the result on each use.
InputPlayer* InputManager::Player() const {
    if (!_initialized) return nullptr;
    InputMapping* service = InputMapping::Current();
    return service ? service->GetPlayer(_playerId) : nullptr;
}

InputPlayer* InputManager::SystemPlayer() const {
    if (!_initialized) return nullptr;
    InputMapping* service = InputMapping::Current();
    return service ? service->SystemPlayer() : nullptr;
}

// Needs the GUI manager, since the mode decides which controls it shows; without one, _isMobile
// stays as it was.
void InputManager::ControlsModeDetection() {
    GUIManager* gui = GUIManager::TryGetInstance();
    if (!gui) return;
    // Touch controls only where there is a screen to touch: a desktop with the defaults keeps keyboard and pads.
    _isMobile = AutoMobileDetection && platform::Touches::Current().Supported();
    // A forced mode is applied after detection so that it wins: Mobile turns the touch controls on
    // even with AutoMobileDetection off.
    if (ForcedMode == InputForcedMode::Mobile) _isMobile = true;
    if (ForcedMode == InputForcedMode::Desktop) _isMobile = false;
    if (_isMobile)
        gui->SetMobileControlsActive(true, MovementControl, MovementControlPosition);
    else
        gui->SetMobileControlsActive(false, MovementControls::Joystick, MovementControlsPosition::Mixed);
}

// Each button's callbacks lead back to this manager's own methods, which set that button's state.
// They capture this, so the buttons must not outlive the manager.
void InputManager::InitializeButtons() {
    auto make = [this](const char* name, void (InputManager::*down)(), void (InputManager::*pressed)(),
                       void (InputManager::*up)()) {
        return std::make_unique<IMButton>(
            PlayerID + "_" + name, [this, down] { (this->*down)(); }, [this, pressed] { (this->*pressed)(); },
            [this, up] { (this->*up)(); });
    };
    _pauseButton = make("Pause", &InputManager::PauseButtonDown, &InputManager::PauseButtonPressed,
                        &InputManager::PauseButtonUp);
    _interactButton = make("Interact", &InputManager::InteractButtonDown, &InputManager::InteractButtonPressed,
                           &InputManager::InteractButtonUp);
    _rotateCameraLeftButton = make("RotateCameraLeft", &InputManager::RotateCameraLeftButtonDown,
                                   &InputManager::RotateCameraLeftButtonPressed, &InputManager::RotateCameraLeftButtonUp);
    _rotateCameraRightButton =
        make("RotateCameraRight", &InputManager::RotateCameraRightButtonDown,
             &InputManager::RotateCameraRightButtonPressed, &InputManager::RotateCameraRightButtonUp);
    // Holds plain pointers to buttons owned by the members above, so replacing a button means
    // rebuilding this list. Its order is also the index order of the action ids and of
    // ButtonStateInUpdates.
    _buttonList = {_pauseButton.get(), _interactButton.get(), _rotateCameraLeftButton.get(),
                   _rotateCameraRightButton.get()};
    _buttonStatesInUpdates.fill(ButtonStates::Off);
}

// The full names are the engine axes of the fallback; for the movement axes FindActions strips the
// prefix to get the action names.
void InputManager::InitializeAxis() {
    _axisHorizontal = PlayerID + "_Horizontal";
    _axisVertical = PlayerID + "_Vertical";
    _axisSecondaryHorizontal = PlayerID + "_SecondaryHorizontal";
    _axisSecondaryVertical = PlayerID + "_SecondaryVertical";
    _axisShoot = PlayerID + "_ShootAxis";
    _axisSecondaryShoot = PlayerID + "_SecondaryShootAxis";
}

// With detection off nothing is read here, but LateUpdate still runs and settles the buttons.
void InputManager::Update() {
    if (!InputDetectionActive) return;
    if (_isMobile) {
        // Without the action maps only the gestures work on a touch device.
        if (_initialized) SetMovementMobile();
        SetSwipeInput();
        return;
    }
    // Must come before SetMovement: the arrow rule there follows the newest direction in the list,
    // and would otherwise lag a frame behind the press.
    if (_initialized) SetButtonOrder();
    SetMovement();
    SetSecondaryMovement();
    SetShootAxis();
    GetInputButtons();
}

// The copy is taken before the states move on. A button pressed in this frame is thus kept as
// ButtonDown in the copy while its state machine already says ButtonPressed.
void InputManager::LateUpdate() {
    for (std::size_t i = 0; i < _buttonList.size() && i < _buttonStatesInUpdates.size(); ++i)
        _buttonStatesInUpdates[i] = _buttonList[i]->State.CurrentState();
    ProcessButtonStates();
}

void InputManager::ProcessButtonStates() {
    for (IMButton* button : _buttonList) {
        // A press moves only one step here, because ButtonPressed does not match the second test.
        // It then stays ButtonPressed until something reports the release.
        if (button->State.CurrentState() == ButtonStates::ButtonDown) button->State.ChangeState(ButtonStates::ButtonPressed);
        if (button->State.CurrentState() == ButtonStates::ButtonUp) button->State.ChangeState(ButtonStates::Off);
    }
    // In the fallback SetShootAxis moves this state on by itself, taking its own last result as
    // input, so it is left alone here.
    if (_initialized) _shootAxis = Settled(_shootAxis);
}

void InputManager::GetInputButtons() {
    if (!_initialized) {
        for (IMButton* button : _buttonList) {
            // On the frame of a press both held and down are true; the later call wins and leaves
            // ButtonDown.
            if (platform::InputAxes::GetButton(button->ButtonID)) button->TriggerButtonPressed();
            if (platform::InputAxes::GetButtonDown(button->ButtonID)) button->TriggerButtonDown();
            if (platform::InputAxes::GetButtonUp(button->ButtonID)) button->TriggerButtonUp();
        }
        return;
    }
    InputPlayer* player = Player();
    // Without a player no trigger runs, and the buttons keep their states for this frame.
    if (!player) return;
    // Held before down, so a button pressed this frame ends the frame in ButtonDown.
    for (std::size_t i = 0; i < _buttonList.size() && i < _buttonActionIds.size(); ++i) {
        const int id = _buttonActionIds[i];
        // A button without an action is not polled, but its methods can still be called directly.
        if (id < 0) continue;
        IMButton* button = _buttonList[i];
        if (player->GetButton(id)) button->TriggerButtonPressed();
        if (player->GetButtonDown(id)) button->TriggerButtonDown();
        if (player->GetButtonUp(id)) button->TriggerButtonUp();
    }
    if (_shootActionId >= 0) {
        // Here the first match wins, so down has to be tested before held; for the buttons above
        // the last call wins, so the order is the other way round.
        if (player->GetButtonDown(_shootActionId)) _shootAxis = ButtonStates::ButtonDown;
        else if (player->GetButton(_shootActionId)) _shootAxis = ButtonStates::ButtonPressed;
        else if (player->GetButtonUp(_shootActionId)) _shootAxis = ButtonStates::ButtonUp;
        else _shootAxis = ButtonStates::Off;
    }
    // Comes after the player's own buttons, so a system press or release overrides what they set.
    // Held is not read: LateUpdate turns the press into ButtonPressed.
    InputPlayer* system = SystemPlayer();
    if (system && _systemPauseActionId >= 0 && _pauseButton) {
        if (system->GetButtonDown(_systemPauseActionId)) _pauseButton->TriggerButtonDown();
        if (system->GetButtonUp(_systemPauseActionId)) _pauseButton->TriggerButtonUp();
    }
}

namespace {

// The engine axis name matters only in the fallback and the action id only with the action maps.
// Smooth picks the filtered value over the raw one in both.
float ReadAxis(InputPlayer* player, bool initialized, int actionId, const std::string& engineAxis, bool smooth) {
    if (!initialized) return smooth ? platform::InputAxes::GetAxis(engineAxis) : platform::InputAxes::GetAxisRaw(engineAxis);
    // With the action maps in use, a missing player or action reads as no movement and does not
    // fall back to the engine axis.
    if (!player || actionId < 0) return 0.0f;
    return smooth ? player->GetAxis(actionId) : player->GetAxisRaw(actionId);
}

}  // namespace

// Horizontal input goes to x and vertical input to z, which keeps movement in the ground plane
// with y at zero.
void InputManager::SetMovement() {
    InputPlayer* player = Player();
    _primaryMovement.x = ReadAxis(player, _initialized, _horizontalActionId, _axisHorizontal, SmoothMovement);
    _primaryMovement.y = 0.0f;
    _primaryMovement.z = ReadAxis(player, _initialized, _verticalActionId, _axisVertical, SmoothMovement);
    // The arrow rule must run before the camera turn: the listed directions are those of the
    // input, and a quarter turn swaps x and z.
    NormalizeMovement();
    NormalizeMovementWithCameraRotation();
}

// Stores the touch value for the next Update, with the vertical part in z. It is ignored on
// desktop, where Update reads the devices itself, and while detection is off.
void InputManager::SetMovement(Vector2 movement) {
    if (!_isMobile || !InputDetectionActive) return;
    _mobilePrimaryMovement.x = movement.x;
    _mobilePrimaryMovement.z = movement.y;
}

// Takes the stick without the arrow rule or the camera turn that primary movement goes through.
void InputManager::SetSecondaryMovement() {
    InputPlayer* player = Player();
    _secondaryMovement.x =
        ReadAxis(player, _initialized, _secondaryHorizontalActionId, _axisSecondaryHorizontal, SmoothMovement);
    _secondaryMovement.y = 0.0f;
    _secondaryMovement.z = ReadAxis(player, _initialized, _secondaryVerticalActionId, _axisSecondaryVertical, SmoothMovement);
    // The second stick is the camera stick as well; both readings are the stick as it is.
    _primaryCameraMovement = _secondaryMovement;
}

// Written straight to the result and not cleared each frame, unlike the primary touch movement:
// the value stays until the next report.
void InputManager::SetSecondaryMovement(Vector2 movement) {
    if (!_isMobile || !InputDetectionActive) return;
    _secondaryMovement.x = movement.x;
    _secondaryMovement.z = movement.y;
}

void InputManager::SetShootAxis() {
    if (_initialized) return;   // with the action maps the shoot action is read with the buttons
    // With Threshold.z at 0.4, a reading of 0.6 counts as pressed here, while the secondary axis
    // needs one such as -0.6. Each call takes the last state and returns the next, so one call per
    // frame keeps ButtonDown to a single frame.
    _shootAxis = IMInput::ProcessAxisAsButton(_axisShoot, Threshold.z, _shootAxis, IMInput::AxisTypes::Positive);
    // The left trigger reads negative, so its press threshold is the mirror of the right one's.
    _secondaryShootAxis = IMInput::ProcessAxisAsButton(_axisSecondaryShoot, -Threshold.z, _secondaryShootAxis,
                                                       IMInput::AxisTypes::Negative);
}

// Sets one component and leaves the other, so a horizontal and a vertical report in the same frame
// add up to a diagonal.
void InputManager::SetHorizontalMovement(float horizontalInput) {
    if (!_isMobile || !InputDetectionActive) return;
    _mobilePrimaryMovement.x = horizontalInput;
}

void InputManager::SetVerticalMovement(float verticalInput) {
    if (!_isMobile || !InputDetectionActive) return;
    _mobilePrimaryMovement.z = verticalInput;
}

void InputManager::SetSecondaryHorizontalMovement(float horizontalInput) {
    if (!_isMobile || !InputDetectionActive) return;
    _secondaryMovement.x = horizontalInput;
}

void InputManager::SetSecondaryVerticalMovement(float verticalInput) {
    if (!_isMobile || !InputDetectionActive) return;
    _secondaryMovement.z = verticalInput;
}

// Adds one full turn to negative angles, so -90 becomes 270. Angles should lie between -360 and
// 360, as the yaw ranges in NormalizeMovementWithCameraRotation expect. The rotation only waits
// here until CalibrateCamera takes it over.
void InputManager::SetCameraRotation(Vector3 cameraRotation) {
    for (int a = 0; a < 3; ++a)
        if (cameraRotation[a] < 0.0f) cameraRotation[a] += 360.0f;
    _newCameraRotation = cameraRotation;
}

void InputManager::SetSwipeInput() {
    if (!ListenSwipeInputs) return;
    // One set of positions for all touches: with two fingers down the later one in the list wins each frame.
    for (const platform::Touch& touch : platform::Touches::Current().All()) {
        // In use, _fingerDownPosition is where the finger is now and _fingerUpPosition is where
        // the measured stretch began.
        _fingerDownPosition = touch.Position;
        switch (touch.Phase) {
            case platform::TouchPhase::Began:
                // A new touch starts measuring from its own position and may send one swipe and
                // one tap again.
                _fingerUpPosition = touch.Position;
                _canSendSwipeInputs = true;
                _canSendTapInputs = true;
                _tapStartTime = platform::Time::GameTime();
                break;
            case platform::TouchPhase::Moved:
                // With DetectSwipeOnRelease off, the swipe is sent as soon as the finger has gone
                // far enough, without waiting for it to lift.
                if (!DetectSwipeOnRelease) DetectSwipe();
                CheckCanSendTap();
                break;
            case platform::TouchPhase::Ended:
                // Tried in both modes, which also catches a swipe that only gets long enough on
                // release; one already sent has cleared its flag and is not repeated.
                DetectSwipe();
                DetectTap();
                break;
            // A resting finger needs no step, as the tap's time limit is checked again on release.
            // A canceled touch sends neither notice.
            case platform::TouchPhase::Stationary:
            case platform::TouchPhase::Canceled:
                break;
        }
    }
}

void InputManager::DetectSwipe() {
    if (!_canSendSwipeInputs) return;
    // The distance must be greater than MinSwipeDistance; exactly that length is not yet a swipe.
    if (Vector2::Distance(_fingerDownPosition, _fingerUpPosition) <= MinSwipeDistance) return;
    const float deltaY = _fingerDownPosition.y - _fingerUpPosition.y;
    const float deltaX = _fingerDownPosition.x - _fingerUpPosition.x;
    MovementAxisButton direction;
    // The longer axis decides and a tie counts as horizontal. From (100, 100) to (130, 180) the
    // deltas are 30 and 80, which gives Up.
    if (std::fabs(deltaY) > std::fabs(deltaX))
        direction = deltaY > 0.0f ? MovementAxisButton::Up : MovementAxisButton::Down;
    else
        direction = deltaX > 0.0f ? MovementAxisButton::Right : MovementAxisButton::Left;
    // Raised before the start is moved below, so the listeners get both ends of the swipe.
    OnSwipe.Raise(InputSwipeData{_fingerDownPosition, _fingerUpPosition, direction});
    // A tap after the swipe is measured from here; the touch swipes no more.
    _fingerUpPosition = _fingerDownPosition;
    _canSendSwipeInputs = false;
}

// Once the finger has gone too far or stayed too long, the flag stays false until the next touch
// begins, so moving out and back does not count as a tap.
void InputManager::CheckCanSendTap() {
    if (!_canSendTapInputs) return;
    const bool near = Vector2::Distance(_fingerDownPosition, _fingerUpPosition) < MaxTapDistance;
    const bool soon = platform::Time::GameTime() - _tapStartTime < TapListenTime;
    _canSendTapInputs = near && soon;
}

void InputManager::DetectTap() {
    // Checked once more at release: a finger that never moved gets its only distance and time
    // check here.
    CheckCanSendTap();
    if (_canSendTapInputs) OnTap.Raise(InputTapData{_fingerDownPosition, _fingerUpPosition});
}

namespace {

// The buttons exist once the manager has started; a bridge or content call before that changes nothing.
void SetButtonState(const std::unique_ptr<IMInput::IMButton>& button, ButtonStates state) {
    if (button) button->State.ChangeState(state);
}

}  // namespace

// These methods serve both as the buttons' callbacks and as direct calls. Unlike the movement
// setters they check neither touch mode nor InputDetectionActive. A caller needs to report only
// the press and the release, since LateUpdate makes the hold.
void InputManager::PauseButtonDown() { SetButtonState(_pauseButton, ButtonStates::ButtonDown); }
void InputManager::PauseButtonPressed() { SetButtonState(_pauseButton, ButtonStates::ButtonPressed); }
void InputManager::PauseButtonUp() { SetButtonState(_pauseButton, ButtonStates::ButtonUp); }
void InputManager::InteractButtonDown() { SetButtonState(_interactButton, ButtonStates::ButtonDown); }
void InputManager::InteractButtonPressed() { SetButtonState(_interactButton, ButtonStates::ButtonPressed); }
void InputManager::InteractButtonUp() { SetButtonState(_interactButton, ButtonStates::ButtonUp); }
void InputManager::RotateCameraLeftButtonDown() { SetButtonState(_rotateCameraLeftButton, ButtonStates::ButtonDown); }
void InputManager::RotateCameraLeftButtonPressed() {
    SetButtonState(_rotateCameraLeftButton, ButtonStates::ButtonPressed);
}
void InputManager::RotateCameraLeftButtonUp() { SetButtonState(_rotateCameraLeftButton, ButtonStates::ButtonUp); }
void InputManager::RotateCameraRightButtonDown() { SetButtonState(_rotateCameraRightButton, ButtonStates::ButtonDown); }
void InputManager::RotateCameraRightButtonPressed() {
    SetButtonState(_rotateCameraRightButton, ButtonStates::ButtonPressed);
}
void InputManager::RotateCameraRightButtonUp() { SetButtonState(_rotateCameraRightButton, ButtonStates::ButtonUp); }

void InputManager::SetMovementMobile() {
    if (!InputDetectionActive) return;
    // Touch controls report every frame they are held; a frame without a report is a frame without movement.
    _primaryMovement = Vector3(_mobilePrimaryMovement.x, 0.0f, _mobilePrimaryMovement.z);
    // Cleared only after it has been copied, so each report counts for one Update.
    _mobilePrimaryMovement = Vector3::Zero();
    NormalizeMovement();
    NormalizeMovementWithCameraRotation();
}

// Keeps the held directions with the newest last. Holding Right and then pressing Up gives [Right,
// Up], so Up leads; releasing Up leaves [Right], and movement goes right again without a new
// press.
void InputManager::SetButtonOrder() {
    InputPlayer* player = Player();
    if (!player) return;
    // Appended without removing an earlier copy, unlike AddButtonDownOrder.
    auto follow = [&](int actionId, MovementAxisButton positive, MovementAxisButton negative) {
        // An axis without an action adds no directions.
        if (actionId < 0) return;
        if (player->GetPositiveButtonDown(actionId)) _movementButtonDownOrder.push_back(positive);
        if (player->GetPositiveButtonUp(actionId)) RemoveFirst(_movementButtonDownOrder, positive);
        if (player->GetNegativeButtonDown(actionId)) _movementButtonDownOrder.push_back(negative);
        if (player->GetNegativeButtonUp(actionId)) RemoveFirst(_movementButtonDownOrder, negative);
    };
    follow(_horizontalActionId, MovementAxisButton::Right, MovementAxisButton::Left);
    follow(_verticalActionId, MovementAxisButton::Up, MovementAxisButton::Down);
}

// Moves a direction that is already listed to the end, so adding Left to [Left, Up] gives [Up,
// Left]. Repeated calls leave a single copy, and one removal is enough.
void InputManager::AddButtonDownOrder(MovementAxisButton direction) {
    RemoveFirst(_movementButtonDownOrder, direction);
    _movementButtonDownOrder.push_back(direction);
}

void InputManager::RemoveButtonDownOrder(MovementAxisButton direction) {
    RemoveFirst(_movementButtonDownOrder, direction);
}

// Cuts movement to one axis for arrow controls, following the newest held direction; with the
// joystick it changes nothing.
void InputManager::NormalizeMovement() {
    if (MovementControl != MovementControls::Arrows) return;
    // With no direction held movement stops at once, even if a smoothed axis still reads a little.
    if (_movementButtonDownOrder.empty()) {
        _primaryMovement = Vector3::Zero();
        return;
    }
    // The direction picks only the axis; sign and size come from the reading. With Up newest,
    // (0.8, 0, 0.6) becomes (0, 0, 0.6).
    switch (_movementButtonDownOrder.back()) {
        case MovementAxisButton::Left:
        case MovementAxisButton::Right:
            _primaryMovement = Vector3(_primaryMovement.x, 0.0f, 0.0f);
            break;
        case MovementAxisButton::Up:
        case MovementAxisButton::Down:
            _primaryMovement = Vector3(0.0f, 0.0f, _primaryMovement.z);
            break;
    }
}

// Takes over the waiting camera rotation, at once or only when movement has been released.
void InputManager::CalibrateCamera() {
    if (!_newCameraRotation) return;
    const bool released = std::fabs(_primaryMovement.x) <= ReleasedMovement &&
                          std::fabs(_primaryMovement.y) <= ReleasedMovement &&
                          std::fabs(_primaryMovement.z) <= ReleasedMovement;
    // While a direction is held the old rotation stays in use, so a camera turn does not swing the
    // player onto another course in the middle of a move.
    if (ApplyCameraRotationToInputAfterRelease && !released) return;
    _currentCameraRotation = *_newCameraRotation;
    // Emptied so that the same rotation is not taken over again in the next frame.
    _newCameraRotation.reset();
}

void InputManager::NormalizeMovementWithCameraRotation() {
    // Must come before the return for zero movement, because a rotation waiting for release is
    // taken over exactly when movement is zero or close to it.
    CalibrateCamera();
    if (_primaryMovement == Vector3::Zero()) return;
    // At yaw 90 forward input (0, 0, 1) becomes (1, 0, 0), at 180 it becomes (0, 0, -1) and at 270
    // (-1, 0, 0). Below 45 and above 315 it stays as it is. The limits 45 and 135 belong to the
    // first turn, 225 to the second and 315 to the third.
    const float yaw = _currentCameraRotation.y;
    const float x = _primaryMovement.x;
    const float z = _primaryMovement.z;
    // The camera turns in quarter turns; any yaw is mapped to the nearest one.
    if (yaw >= 45.0f && yaw <= 135.0f)
        _primaryMovement = Vector3(z, 0.0f, -x);
    else if (yaw > 135.0f && yaw <= 225.0f)
        _primaryMovement = Vector3(-x, 0.0f, -z);
    else if (yaw > 225.0f && yaw <= 315.0f)
        _primaryMovement = Vector3(-z, 0.0f, x);
}

}  // namespace GameEngine
