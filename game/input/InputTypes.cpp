/*
 * Describes the input classes to the content type registry, so that content can set their fields
 * and call their operations by name. Enumerations come first, then the two components with their
 * fields and operations, and last the key binding struct with the loader of its resource. The
 * strings are the names content uses and the member pointers tie them to the code, so a C++ member
 * can be renamed freely as long as its string stays the same.
 */
#include "game/input/InputTypes.h"

#include "game/input/GETouchInput.h"
#include "game/input/IMInput.h"
#include "game/input/InputManager.h"
#include "game/input/MovementAxisButton.h"
#include "game/settings/KeybindingResource.h"
#include "game/settings/KeybindingResources.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

// A new public field or method stays out of this table until it gets a line here. SetMovement is
// overloaded, so its entry needs the cast to pick the version taking a Vector2; the one without
// arguments, which reads the desktop axes, is not entered. The manager's methods are virtual, so
// an operation called through these pointers reaches an override in a derived class.
void RegisterInputTypes(platform::TypeRegistry& registry) {
    using ButtonStates = IMInput::ButtonStates;
    // The replay expectations keep their own table of these four names, so a new or renamed state
    // has to be changed in both places.
    registry.Enum<ButtonStates>("ButtonStates", {{"Off", ButtonStates::Off},
                                                 {"ButtonDown", ButtonStates::ButtonDown},
                                                 {"ButtonPressed", ButtonStates::ButtonPressed},
                                                 {"ButtonUp", ButtonStates::ButtonUp}});
    // Entered without the enclosing class, like the button states, so these names share one flat
    // set with all other registered types.
    registry.Enum<IMInput::AxisTypes>("AxisTypes", {{"Positive", IMInput::AxisTypes::Positive},
                                                    {"Negative", IMInput::AxisTypes::Negative}});
    using ForcedMode = InputManager::InputForcedMode;
    // Content knows the type as InputForcedMode; ForcedMode is just a local alias here, and also
    // the name of the manager's field that holds such a value.
    registry.Enum<ForcedMode>("InputForcedMode",
                              {{"None", ForcedMode::None}, {"Mobile", ForcedMode::Mobile}, {"Desktop", ForcedMode::Desktop}});
    // Besides describing swipes, this is the argument type of AddButtonDownOrder and
    // RemoveButtonDownOrder, so content calling those operations names a direction by one of these
    // strings.
    registry.Enum<MovementAxisButton>("MovementAxisButton", {{"Left", MovementAxisButton::Left},
                                                             {"Right", MovementAxisButton::Right},
                                                             {"Up", MovementAxisButton::Up},
                                                             {"Down", MovementAxisButton::Down}});
    // MovementControls and MovementControlsPosition are registered with the screen types, which take them first.

    registry.Register<InputManager>("InputManager")
        .Field("InputDetectionActive", &InputManager::InputDetectionActive)
        .Field("ApplyCameraRotationToInputAfterRelease", &InputManager::ApplyCameraRotationToInputAfterRelease)
        .Field("PlayerID", &InputManager::PlayerID)
        .Field("AutoMobileDetection", &InputManager::AutoMobileDetection)
        .Field("ForcedMode", &InputManager::ForcedMode)
        .Field("MovementControl", &InputManager::MovementControl)
        .Field("MovementControlPosition", &InputManager::MovementControlPosition)
        .Field("SmoothMovement", &InputManager::SmoothMovement)
        .Field("Threshold", &InputManager::Threshold)
        .Field("ListenSwipeInputs", &InputManager::ListenSwipeInputs)
        .Field("DetectSwipeOnRelease", &InputManager::DetectSwipeOnRelease)
        .Field("MinSwipeDistance", &InputManager::MinSwipeDistance)
        .Field("MaxTapDistance", &InputManager::MaxTapDistance)
        .Field("TapListenTime", &InputManager::TapListenTime)
        .Operation("ControlsModeDetection", &InputManager::ControlsModeDetection)
        .Operation("SetMovement", static_cast<void (InputManager::*)(platform::Vector2)>(&InputManager::SetMovement))
        .Operation("SetHorizontalMovement", &InputManager::SetHorizontalMovement)
        .Operation("SetVerticalMovement", &InputManager::SetVerticalMovement)
        .Operation("SetCameraRotation", &InputManager::SetCameraRotation)
        .Operation("AddButtonDownOrder", &InputManager::AddButtonDownOrder)
        .Operation("RemoveButtonDownOrder", &InputManager::RemoveButtonDownOrder)
        .Operation("PauseButtonDown", &InputManager::PauseButtonDown)
        .Operation("PauseButtonPressed", &InputManager::PauseButtonPressed)
        .Operation("PauseButtonUp", &InputManager::PauseButtonUp)
        .Operation("InteractButtonDown", &InputManager::InteractButtonDown)
        .Operation("InteractButtonPressed", &InputManager::InteractButtonPressed)
        .Operation("InteractButtonUp", &InputManager::InteractButtonUp)
        .Operation("RotateCameraLeftButtonDown", &InputManager::RotateCameraLeftButtonDown)
        .Operation("RotateCameraLeftButtonPressed", &InputManager::RotateCameraLeftButtonPressed)
        .Operation("RotateCameraLeftButtonUp", &InputManager::RotateCameraLeftButtonUp)
        .Operation("RotateCameraRightButtonDown", &InputManager::RotateCameraRightButtonDown)
        .Operation("RotateCameraRightButtonPressed", &InputManager::RotateCameraRightButtonPressed)
        .Operation("RotateCameraRightButtonUp", &InputManager::RotateCameraRightButtonUp);

    // Buttons have a Down, an Up and a Pressed operation, the four directions just Down and Up. In
    // a direction's name the event comes last, so AxisDownUp is the Up event of the Down
    // direction. Some names differ from the manager's for the same button: RotateCameraLeftDown
    // here is RotateCameraLeftButtonDown there, while InteractButtonDown is spelt alike in both,
    // so content must use the spelling of the component it addresses.
    registry.Register<GETouchInput>("GETouchInput")
        .Field("JoystickInputThreshold", &GETouchInput::JoystickInputThreshold)
        .Field("InterruptedTouchAreas", &GETouchInput::InterruptedTouchAreas)
        .Operation("AxisUpDown", &GETouchInput::AxisUpDown)
        .Operation("AxisDownDown", &GETouchInput::AxisDownDown)
        .Operation("AxisLeftDown", &GETouchInput::AxisLeftDown)
        .Operation("AxisRightDown", &GETouchInput::AxisRightDown)
        .Operation("AxisUpUp", &GETouchInput::AxisUpUp)
        .Operation("AxisDownUp", &GETouchInput::AxisDownUp)
        .Operation("AxisLeftUp", &GETouchInput::AxisLeftUp)
        .Operation("AxisRightUp", &GETouchInput::AxisRightUp)
        .Operation("RotateCameraLeftDown", &GETouchInput::RotateCameraLeftDown)
        .Operation("RotateCameraLeftUp", &GETouchInput::RotateCameraLeftUp)
        .Operation("RotateCameraLeftPressed", &GETouchInput::RotateCameraLeftPressed)
        .Operation("RotateCameraRightDown", &GETouchInput::RotateCameraRightDown)
        .Operation("RotateCameraRightUp", &GETouchInput::RotateCameraRightUp)
        .Operation("RotateCameraRightPressed", &GETouchInput::RotateCameraRightPressed)
        .Operation("InteractButtonDown", &GETouchInput::InteractButtonDown)
        .Operation("InteractButtonUp", &GETouchInput::InteractButtonUp)
        .Operation("InteractButtonPressed", &GETouchInput::InteractButtonPressed)
        .Operation("PauseButtonDown", &GETouchInput::PauseButtonDown)
        .Operation("PauseButtonUp", &GETouchInput::PauseButtonUp)
        .Operation("PauseButtonPressed", &GETouchInput::PauseButtonPressed)
        .Operation("SetHorizontalMovement", &GETouchInput::SetHorizontalMovement)
        .Operation("SetVerticalMovement", &GETouchInput::SetVerticalMovement)
        .Operation("SetMovement", &GETouchInput::SetMovement)
        .Operation("GoToLevel", &GETouchInput::GoToLevel)
        .Operation("HideUI", &GETouchInput::HideUI);

    // Plain data rather than a component, so it has fields and no operations.
    registry.Struct<KeybindingResource>("KeybindingResource")
        .Field("Key", &KeybindingResource::Key)
        .Field("Resource", &KeybindingResource::Resource)
        .Field("AllowKeybind", &KeybindingResource::AllowKeybind);
    // Registers how to load the resource, not a particular one: the path arrives when the loader
    // is called. The lambda captures nothing, so it can outlive this function.
    registry.Resource([](const platform::AssetPath& path) { return KeybindingResources::Load(path); });
}

}  // namespace GameEngine
