/*
 * Describes the input components to the type registry by tying text names to their public fields,
 * operations and enum values. RegisterInputTypes is the entry point: it registers the shared
 * enums, the input manager and the touch bridge, passes the same registry to a helper for the
 * on-screen controls, and ends with the key binding struct and its resource loader. Operations are
 * bound as member pointers, or through small adapter lambdas where the caller hands over a control
 * and the receiver wants its value. The names are plain strings, so renaming a C++ member does not
 * change the name under which content reaches it.
 */
#include "game/input/InputTypes.h"

#include "game/input/GEControlsTestInputManager.h"
#include "game/input/GESwipeZone.h"
#include "game/input/GETouchAxis.h"
#include "game/input/GETouchButton.h"
#include "game/input/GETouchControls.h"
#include "game/input/GETouchInput.h"
#include "game/input/GETouchJoystick.h"
#include "game/input/KelTouchDynamicJoystick.h"
#include "game/input/IMInput.h"
#include "game/input/InputManager.h"
#include "game/input/MovementAxisButton.h"
#include "game/settings/KeybindingResource.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "game/settings/KeybindingResources.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/WidgetTypes.h"
#include "platform/ui/RectTransform.h"

namespace GameEngine {

namespace {

// The on-screen controls the touch overlay of every level is built from.
void RegisterTouchControlTypes(platform::TypeRegistry& registry) {
    // The first three fields are the button's notices; the rest set its look, timing and
    // animation. The colour and the flag that switches it on are separate fields for the disabled,
    // pressed and highlighted looks, so content that sets a colour has to consider its ChangeColor
    // flag too. The four operations can be called by name, which lets authored calls disable,
    // enable or reset a button without a C++ caller.
    registry.Register<GETouchButton>("GETouchButton")
        .Field("ButtonPressedFirstTime", &GETouchButton::ButtonPressedFirstTime)
        .Field("ButtonReleased", &GETouchButton::ButtonReleased)
        .Field("ButtonPressed", &GETouchButton::ButtonPressed)
        .Field("DisabledSprite", &GETouchButton::DisabledSprite)
        .Field("DisabledChangeColor", &GETouchButton::DisabledChangeColor)
        .Field("DisabledColor", &GETouchButton::DisabledColor)
        .Field("PressedSprite", &GETouchButton::PressedSprite)
        .Field("PressedChangeColor", &GETouchButton::PressedChangeColor)
        .Field("PressedColor", &GETouchButton::PressedColor)
        .Field("HighlightedSprite", &GETouchButton::HighlightedSprite)
        .Field("HighlightedChangeColor", &GETouchButton::HighlightedChangeColor)
        .Field("HighlightedColor", &GETouchButton::HighlightedColor)
        .Field("PressedOpacity", &GETouchButton::PressedOpacity)
        .Field("IdleOpacity", &GETouchButton::IdleOpacity)
        .Field("DisabledOpacity", &GETouchButton::DisabledOpacity)
        .Field("PressedFirstTimeDelay", &GETouchButton::PressedFirstTimeDelay)
        .Field("ReleasedDelay", &GETouchButton::ReleasedDelay)
        .Field("BufferDuration", &GETouchButton::BufferDuration)
        .Field("Animator", &GETouchButton::Animator)
        .Field("IdleAnimationParameterName", &GETouchButton::IdleAnimationParameterName)
        .Field("DisabledAnimationParameterName", &GETouchButton::DisabledAnimationParameterName)
        .Field("PressedAnimationParameterName", &GETouchButton::PressedAnimationParameterName)
        .Field("MouseMode", &GETouchButton::MouseMode)
        .Operation("DisableButton", &GETouchButton::DisableButton)
        .Operation("EnableButton", &GETouchButton::EnableButton)
        .Operation("ResetButton", &GETouchButton::ResetButton)
        .Operation("SetOpacity", &GETouchButton::SetOpacity);
    // AxisValue is the configurable field, but the adapters of the controls test scene below read
    // SentValue() from the axis instead. Anyone changing how the axis reports itself has to keep
    // both in mind.
    registry.Register<GETouchAxis>("GETouchAxis")
        .Field("AxisPressedFirstTime", &GETouchAxis::AxisPressedFirstTime)
        .Field("AxisReleased", &GETouchAxis::AxisReleased)
        .Field("AxisPressed", &GETouchAxis::AxisPressed)
        .Field("PressedOpacity", &GETouchAxis::PressedOpacity)
        .Field("AxisValue", &GETouchAxis::AxisValue)
        .Field("MouseMode", &GETouchAxis::MouseMode);
    // Only the settings and the notice are reachable by name; the knob's value, the neutral
    // position and the initialised flag remain run-time state behind C++ accessors. MaxRange sets
    // the scale of the value: at its default of 1.5, an offset of 0.75 gives 0.5, and an offset of
    // 3 is capped at 1. UseMainCamera stands in for TargetCamera where content cannot refer to the
    // level's camera.
    registry.Register<GETouchJoystick>("GETouchJoystick")
        .Field("TargetCamera", &GETouchJoystick::TargetCamera)
        .Field("UseMainCamera", &GETouchJoystick::UseMainCamera)
        .Field("PressedOpacity", &GETouchJoystick::PressedOpacity)
        .Field("HorizontalAxisEnabled", &GETouchJoystick::HorizontalAxisEnabled)
        .Field("VerticalAxisEnabled", &GETouchJoystick::VerticalAxisEnabled)
        .Field("MaxRange", &GETouchJoystick::MaxRange)
        .Field("JoystickValue", &GETouchJoystick::JoystickValue);
    // This chain names two fields only and repeats none of the GETouchJoystick names registered
    // above, so a setting added to the plain joystick does not appear in this list by itself.
    registry.Register<KelTouchDynamicJoystick>("KelTouchDynamicJoystick")
        .Field("JoystickKnobImage", &KelTouchDynamicJoystick::JoystickKnobImage)
        .Field("RestorePosition", &KelTouchDynamicJoystick::RestorePosition);
    using TouchForcedMode = GETouchControls::InputForcedMode;
    // The qualified name keeps this enum apart from "InputForcedMode", which RegisterInputTypes
    // gives to the input manager's enum. Both use the value names None, Mobile and Desktop, so the
    // prefix is what tells them apart.
    registry.Enum<TouchForcedMode>("GETouchControls.InputForcedMode", {{"None", TouchForcedMode::None},
                                                                      {"Mobile", TouchForcedMode::Mobile},
                                                                      {"Desktop", TouchForcedMode::Desktop}});
    // ForcedMode here has the enum type registered just above, not the input manager's. The two
    // components each carry their own detection settings, so changing one in content leaves the
    // other as it is.
    registry.Register<GETouchControls>("GETouchControls")
        .Field("AutoMobileDetection", &GETouchControls::AutoMobileDetection)
        .Field("ForcedMode", &GETouchControls::ForcedMode)
        .Operation("SetMobileControlsActive", &GETouchControls::SetMobileControlsActive);
    // Two lengths and two notices describe the zone, one pair for swipes and one for presses. No
    // operation is registered, so content can configure the zone and listen to it but cannot call
    // it by name.
    registry.Register<GESwipeZone>("GESwipeZone")
        .Field("MinimalSwipeLength", &GESwipeZone::MinimalSwipeLength)
        .Field("MaximumPressLength", &GESwipeZone::MaximumPressLength)
        .Field("ZoneSwiped", &GESwipeZone::ZoneSwiped)
        .Field("ZonePressed", &GESwipeZone::ZonePressed)
        .Field("MouseMode", &GESwipeZone::MouseMode);
    // The receiver of the controls test scene; the sticks and arrows hand themselves over, as to the bridge.
    registry.Register<GEControlsTestInputManager>("GEControlsTestInputManager")
        .Operation("LeftJoystickMovement", +[](GEControlsTestInputManager& m, GETouchJoystick* control) {
            // The operation receives the stick itself rather than a vector, so the value is read
            // at the moment of the call. A call without a stick does nothing. The unary plus turns
            // the captureless lambda into an ordinary function pointer, as it does for the other
            // adapters in this chain.
            if (control) m.LeftJoystickMovement(control->Value());
        })
        .Operation("RightJoystickMovement", +[](GEControlsTestInputManager& m, GETouchJoystick* control) {
            // The right stick takes the same control type as the left, so nothing in the argument
            // tells them apart. The operation name chosen by the authored call alone decides which
            // receiver method gets the value.
            if (control) m.RightJoystickMovement(control->Value());
        })
        .Operation("APressed", &GEControlsTestInputManager::APressed)
        .Operation("BPressed", &GEControlsTestInputManager::BPressed)
        .Operation("XPressed", &GEControlsTestInputManager::XPressed)
        .Operation("YPressed", &GEControlsTestInputManager::YPressed)
        .Operation("RTPressed", &GEControlsTestInputManager::RTPressed)
        .Operation("APressedFirstTime", &GEControlsTestInputManager::APressedFirstTime)
        .Operation("BPressedFirstTime", &GEControlsTestInputManager::BPressedFirstTime)
        .Operation("XPressedFirstTime", &GEControlsTestInputManager::XPressedFirstTime)
        .Operation("YPressedFirstTime", &GEControlsTestInputManager::YPressedFirstTime)
        .Operation("RTPressedFirstTime", &GEControlsTestInputManager::RTPressedFirstTime)
        .Operation("AReleased", &GEControlsTestInputManager::AReleased)
        .Operation("BReleased", &GEControlsTestInputManager::BReleased)
        .Operation("XReleased", &GEControlsTestInputManager::XReleased)
        .Operation("YReleased", &GEControlsTestInputManager::YReleased)
        .Operation("RTReleased", &GEControlsTestInputManager::RTReleased)
        .Operation("HorizontalAxisPressed", +[](GEControlsTestInputManager& m, GETouchAxis* control) {
            // Here too the value comes from the control, read through SentValue() when the call is
            // made, and a null control leaves the receiver untouched.
            if (control) m.HorizontalAxisPressed(control->SentValue());
        })
        .Operation("VerticalAxisPressed", +[](GEControlsTestInputManager& m, GETouchAxis* control) {
            // The same GETouchAxis type serves both directions, so an axis reaches the vertical
            // handler only because its authored call names this operation.
            if (control) m.VerticalAxisPressed(control->SentValue());
        })
        .Operation("LeftPressedFirstTime", &GEControlsTestInputManager::LeftPressedFirstTime)
        .Operation("UpPressedFirstTime", &GEControlsTestInputManager::UpPressedFirstTime)
        .Operation("DownPressedFirstTime", &GEControlsTestInputManager::DownPressedFirstTime)
        .Operation("RightPressedFirstTime", &GEControlsTestInputManager::RightPressedFirstTime)
        .Operation("LeftReleased", &GEControlsTestInputManager::LeftReleased)
        .Operation("UpReleased", &GEControlsTestInputManager::UpReleased)
        .Operation("DownReleased", &GEControlsTestInputManager::DownReleased)
        .Operation("RightReleased", &GEControlsTestInputManager::RightReleased);
}

}  // namespace

// Enums come first, then the components whose fields and operations use them. SetMovement has two
// overloads, so its entry needs the cast to pick the one taking a vector; without it the member
// pointer would be ambiguous and not compile. The manager's operations are virtual, and a call
// through such a pointer still reaches the override of a derived class. A public field added to
// InputManager stays out of this description until it gets a line of its own here.
void RegisterInputTypes(platform::TypeRegistry& registry) {
    using ButtonStates = IMInput::ButtonStates;
    // The same four spellings stand in the state table of the replay expectations, so a state that
    // is added or renamed has to be changed in both places.
    registry.Enum<ButtonStates>("ButtonStates", {{"Off", ButtonStates::Off},
                                                 {"ButtonDown", ButtonStates::ButtonDown},
                                                 {"ButtonPressed", ButtonStates::ButtonPressed},
                                                 {"ButtonUp", ButtonStates::ButtonUp}});
    // Positive counts an axis as released while it is below the threshold, Negative while it is
    // above. With a threshold of 0.4, a Positive axis at 0.5 is pressed; with -0.4, a Negative
    // axis at -0.5 is.
    registry.Enum<IMInput::AxisTypes>("AxisTypes", {{"Positive", IMInput::AxisTypes::Positive},
                                                    {"Negative", IMInput::AxisTypes::Negative}});
    using ForcedMode = InputManager::InputForcedMode;
    // This unqualified name belongs to the input manager's enum, the type of its ForcedMode field.
    // The touch controls register theirs under a longer name.
    registry.Enum<ForcedMode>("InputForcedMode",
                              {{"None", ForcedMode::None}, {"Mobile", ForcedMode::Mobile}, {"Desktop", ForcedMode::Desktop}});
    // AddButtonDownOrder and RemoveButtonDownOrder take this type as their argument, so calls to
    // them by name depend on these four spellings.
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

    // Several operation names match those of the input manager, such as PauseButtonDown and
    // SetMovement, but each is bound to its own class. Others differ slightly:
    // RotateCameraLeftDown here, RotateCameraLeftButtonDown there, so a call cannot simply be
    // moved from one to the other. SetMovementFrom is the operation the levels bind to the
    // joystick's notice; renaming its string would break that binding.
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
        .Operation("SetMovementFrom", &GETouchInput::SetMovementFrom)
        .Operation("SetHorizontalMovementFrom", &GETouchInput::SetHorizontalMovementFrom)
        .Operation("SetVerticalMovementFrom", &GETouchInput::SetVerticalMovementFrom)
        .Operation("GoToLevel", &GETouchInput::GoToLevel)
        .Operation("HideUI", &GETouchInput::HideUI);

    // The on-screen controls go into the same registry. Their helper registers the extra enum it
    // needs itself, just before the component that uses it.
    RegisterTouchControlTypes(registry);

    // Described as a struct with three fields and no operations, unlike the components above,
    // which go through Register.
    registry.Struct<KeybindingResource>("KeybindingResource")
        .Field("Key", &KeybindingResource::Key)
        .Field("Resource", &KeybindingResource::Resource)
        .Field("AllowKeybind", &KeybindingResource::AllowKeybind);
    // The loader captures nothing and only forwards the asset path, so reading and checking the
    // data is entirely up to KeybindingResources::Load.
    registry.Resource([](const platform::AssetPath& path) { return KeybindingResources::Load(path); });
}

}  // namespace GameEngine
