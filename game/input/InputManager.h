#pragma once
// The one place the game reads input from: every frame it turns keyboard and pads (through the action maps of one
// player) or the on-screen controls and raw touches into a camera-relative movement vector, four virtual buttons
// and swipe and tap notices. One per level scene; readers reach it through InstanceExists()/TryGetInstance().

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/input/IMInput.h"
#include "game/input/InputGestureEvent.h"
#include "game/input/InputSwipeData.h"
#include "game/input/InputTapData.h"
#include "game/input/MovementAxisButton.h"
#include "game/input/MovementControls.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class InputPlayer;
}

namespace GameEngine {

class InputManager : public Singleton<InputManager> {
public:
    // Member numbers are fixed: content names them.
    enum class InputForcedMode : int32_t {
        None = 0,      ///< decide by the device
        Mobile = 1,    ///< always the touch controls
        Desktop = 2,   ///< always keyboard and pads
    };
    using MovementControls = GameEngine::MovementControls;
    using MovementControlsPosition = GameEngine::MovementControlsPosition;
    using MovementAxisButton = GameEngine::MovementAxisButton;
    using ButtonStates = IMInput::ButtonStates;
    using IMButton = IMInput::IMButton;

    // Before every other component, so all readers of a frame see that frame's input.
    static constexpr int UpdateOrder = -1000;
    // Movement within this of zero on every axis counts as released for taking over a new camera rotation.
    static constexpr float ReleasedMovement = 0.1f;

    /// Master switch: when false no input is read and the movement setters are ignored.
    bool InputDetectionActive = true;
    /// Take a new camera rotation into the movement mapping only once movement input is released.
    bool ApplyCameraRotationToInputAfterRelease = true;
    /// Prefix of button and axis names and name of the action-mapping player.
    std::string PlayerID = "Player1";
    /// Use the touch controls when the device has a touch screen.
    bool AutoMobileDetection = true;
    /// Overrides the detection.
    InputForcedMode ForcedMode = InputForcedMode::None;
    /// Touch movement scheme, set from the settings.
    MovementControls MovementControl = MovementControls::Joystick;
    /// Placement of the touch movement control, set from the settings.
    MovementControlsPosition MovementControlPosition = MovementControlsPosition::Mixed;
    /// Desktop: read smoothed axes (they ramp up over about 1/3 s) rather than raw ones.
    bool SmoothMovement = true;
    /// z: press threshold (0..1) of the trigger axes read as buttons; x and y are not used.
    platform::Vector3 Threshold{0.1f, 0.4f, 0.4f};
    /// Turn raw touches into swipes and taps.
    bool ListenSwipeInputs = false;
    /// Recognise swipes only when the finger lifts.
    bool DetectSwipeOnRelease = false;
    /// Pixels: a swipe needs more than this distance.
    float MinSwipeDistance = 15.0f;
    /// Pixels: a tap must stay under this distance.
    float MaxTapDistance = 10.0f;
    /// Seconds of game time: a tap must end within this.
    float TapListenTime = 0.5f;

    // Heard for every swipe and tap; process-wide, so a listener added in one scene stays until it removes itself.
    static inline InputGestureEvent<InputSwipeData> OnSwipe;
    static inline InputGestureEvent<InputTapData> OnTap;

    std::string TypeName() const override { return "InputManager"; }
    int ExecutionOrder() const override { return UpdateOrder; }

    // The result of the last control mode detection.
    bool IsMobile() const { return _isMobile; }
    // The buttons exist once the manager has started; nullptr before.
    IMButton* PauseButton() const { return _pauseButton.get(); }
    IMButton* InteractButton() const { return _interactButton.get(); }
    IMButton* RotateCameraLeftButton() const { return _rotateCameraLeftButton.get(); }
    IMButton* RotateCameraRightButton() const { return _rotateCameraRightButton.get(); }
    // Pause, Interact, RotateCameraLeft, RotateCameraRight.
    const std::vector<IMButton*>& ButtonList() const { return _buttonList; }
    // What the readers of this frame's updates saw of the button at `index` of ButtonList: the state before the
    // end-of-frame step moved it on. Off for an index out of range.
    ButtonStates ButtonStateInUpdates(int index) const;

    // x = right/left, z = forward/back, y = 0, turned to the camera.
    platform::Vector3 PrimaryMovement() const { return _primaryMovement; }
    // The second stick, as read (x right, z up); nothing in the game moves with it.
    platform::Vector3 PrimaryCameraMovement() const { return _primaryCameraMovement; }
    platform::Vector3 SecondaryMovement() const { return _secondaryMovement; }
    // Trigger axes treated as buttons (desktop only).
    ButtonStates ShootAxis() const { return _shootAxis; }
    ButtonStates SecondaryShootAxis() const { return _secondaryShootAxis; }
    // The held directions, oldest first.
    const std::vector<MovementAxisButton>& MovementButtonDownOrder() const { return _movementButtonDownOrder; }
    // Degrees, each in 0..360: the rotation the movement mapping uses, and one waiting to be taken over.
    platform::Vector3 CurrentCameraRotation() const { return _currentCameraRotation; }
    std::optional<platform::Vector3> NewCameraRotation() const { return _newCameraRotation; }
    // True when the action-mapping service and its player were found; false means the engine's named axes.
    bool UsesActionMaps() const { return _initialized; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Decides IsMobile and shows or hides the touch controls. Only with a GUI manager in the level.
    virtual void ControlsModeDetection();
    virtual void InitializeButtons();
    virtual void InitializeAxis();
    virtual void GetInputButtons();
    // End of frame: ButtonDown -> ButtonPressed, ButtonUp -> Off.
    virtual void ProcessButtonStates();
    // Desktop: movement from the horizontal and vertical axes.
    virtual void SetMovement();
    // Touch: this frame's movement (x, y -> x, z).
    virtual void SetMovement(platform::Vector2 movement);
    virtual void SetSecondaryMovement();
    virtual void SetSecondaryMovement(platform::Vector2 movement);
    virtual void SetShootAxis();
    virtual void SetHorizontalMovement(float horizontalInput);
    virtual void SetVerticalMovement(float verticalInput);
    virtual void SetSecondaryHorizontalMovement(float horizontalInput);
    virtual void SetSecondaryVerticalMovement(float verticalInput);
    // Degrees, as the camera reports its angles; negative components are taken round to 0..360.
    virtual void SetCameraRotation(platform::Vector3 cameraRotation);
    virtual void SetSwipeInput();
    virtual void PauseButtonDown();
    virtual void PauseButtonPressed();
    virtual void PauseButtonUp();
    virtual void InteractButtonDown();
    virtual void InteractButtonPressed();
    virtual void InteractButtonUp();
    virtual void RotateCameraLeftButtonDown();
    virtual void RotateCameraLeftButtonPressed();
    virtual void RotateCameraLeftButtonUp();
    virtual void RotateCameraRightButtonDown();
    virtual void RotateCameraRightButtonPressed();
    virtual void RotateCameraRightButtonUp();
    virtual void SetMovementMobile();
    // Desktop: follows the direction presses of the movement actions.
    virtual void SetButtonOrder();
    // Touch arrows: `direction` becomes the newest held one (never listed twice).
    virtual void AddButtonDownOrder(MovementAxisButton direction);
    virtual void RemoveButtonDownOrder(MovementAxisButton direction);
    // Arrows scheme: keep only the axis of the newest held direction.
    virtual void NormalizeMovement();
    virtual void CalibrateCamera();
    // Turns the movement by the camera's yaw, to the nearest quarter turn.
    virtual void NormalizeMovementWithCameraRotation();

protected:
    virtual void DetectSwipe();
    virtual void CheckCanSendTap();
    virtual void DetectTap();

    bool _isMobile = false;
    std::unique_ptr<IMButton> _pauseButton;
    std::unique_ptr<IMButton> _interactButton;
    std::unique_ptr<IMButton> _rotateCameraLeftButton;
    std::unique_ptr<IMButton> _rotateCameraRightButton;
    std::vector<IMButton*> _buttonList;
    std::array<ButtonStates, 4> _buttonStatesInUpdates{};

    platform::Vector3 _primaryMovement{};
    platform::Vector3 _primaryCameraMovement{};
    platform::Vector3 _secondaryMovement{};
    platform::Vector3 _mobilePrimaryMovement{};
    ButtonStates _shootAxis = ButtonStates::Off;
    ButtonStates _secondaryShootAxis = ButtonStates::Off;

    std::string _axisHorizontal;
    std::string _axisVertical;
    std::string _axisSecondaryHorizontal;
    std::string _axisSecondaryVertical;
    std::string _axisShoot;
    std::string _axisSecondaryShoot;

    platform::Vector3 _currentCameraRotation{};
    std::optional<platform::Vector3> _newCameraRotation;

    platform::Vector2 _fingerUpPosition{};     ///< where the current touch began (or its swipe was recognised)
    platform::Vector2 _fingerDownPosition{};   ///< the current touch's latest position
    bool _canSendSwipeInputs = false;
    bool _canSendTapInputs = false;
    float _tapStartTime = 0.0f;

    std::vector<MovementAxisButton> _movementButtonDownOrder;

    // The action-mapping side, found when started. Ids are -1 for an action the table does not define: such an
    // action is never read.
    bool _initialized = false;
    int _playerId = -1;
    int _horizontalActionId = -1;
    int _verticalActionId = -1;
    int _secondaryHorizontalActionId = -1;
    int _secondaryVerticalActionId = -1;
    int _shootActionId = -1;
    int _systemPauseActionId = -1;
    std::array<int, 4> _buttonActionIds{-1, -1, -1, -1};

    // The players of the current action-mapping service, looked up each time: the service may rebuild its players
    // when its definitions are reloaded. nullptr without the service.
    platform::InputPlayer* Player() const;
    platform::InputPlayer* SystemPlayer() const;

private:
    void FindActions();
    // The button's name with the player prefix and "_" removed: "Player1_Pause" -> "Pause".
    std::string ActionNameOf(const std::string& prefixedName) const;
};

}  // namespace GameEngine
