/*
 * Gives a type registry string names for the settings manager, two input enums and three
 * key-binding classes, tying each name to a member pointer, an enum constant or a small function.
 * No setting is read or changed while this runs: the operations are handed over as functions, to
 * be called later on an object of their type. The strings are independent of the C++ identifiers
 * beside them, so renaming a member leaves its registered name as it was, while editing a string
 * changes the name that content has to use.
 */
#include "game/settings/SettingsTypes.h"

#include "game/settings/KeybindingButton.h"
#include "game/settings/KeybindingDisplay.h"
#include "game/settings/KeybindingDisplayUnassignable.h"
#include "game/settings/KeybindingResources.h"
#include "game/settings/SettingsManager.h"
#include "platform/input/InputMappingTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

// The manager's operations are captureless lambdas, and the unary plus turns each into a plain
// function pointer whose signature spells out the argument: int for the quality level, bool for
// full screen, float for the volumes.
void RegisterSettingsTypes(platform::TypeRegistry& registry) {
    // Content changes a value and applies it; saving is its own operation, as the menus do it.
    registry.Register<SettingsManager>("SettingsManager")
        .Operation("SetQualityLevel", +[](SettingsManager& m, int level) { m.SetQualityLevel(level); })
        .Operation("SetFullScreen", +[](SettingsManager& m, bool on) { m.SetFullScreen(on); })
        .Operation("SetMasterVolume", +[](SettingsManager& m, float volume) { m.SetMasterVolume(volume); })
        .Operation("SetMusicVolume", +[](SettingsManager& m, float volume) { m.SetMusicVolume(volume); })
        .Operation("SetSfxVolume", +[](SettingsManager& m, float volume) { m.SetSfxVolume(volume); })
        .Operation("SaveSettings", +[](SettingsManager& m) { m.SaveSettings(); })
        .Operation("ResetSettings", +[](SettingsManager& m) { m.ResetSettings(); });

    using platform::AxisRange;
    using platform::ControllerType;
    // Names and constants are paired by hand, so a constant added to the enum has no name here
    // until it gets a pair of its own.
    registry.Enum<AxisRange>("AxisRange",
                             {{"Full", AxisRange::Full}, {"Positive", AxisRange::Positive}, {"Negative", AxisRange::Negative}});
    registry.Enum<ControllerType>("ControllerType", {{"Keyboard", ControllerType::Keyboard},
                                                     {"Mouse", ControllerType::Mouse},
                                                     {"Joystick", ControllerType::Joystick},
                                                     {"Custom", ControllerType::Custom}});
    // A member pointer carries the type of its field, so retyping a field changes what is
    // registered under the same string without an edit here.
    registry.Register<KeybindingDisplay>("KeybindingDisplay")
        .Field("ActionId", &KeybindingDisplay::ActionId)
        .Field("AxisType", &KeybindingDisplay::AxisType)
        .Field("Controller", &KeybindingDisplay::Controller)
        .Field("KeyImages", &KeybindingDisplay::KeyImages)
        .Field("UnmappedTerm", &KeybindingDisplay::UnmappedTerm)
        .Field("KeybindingButton", &KeybindingDisplay::KeybindingButton)
        .Field("KeybindingNotAssignedText", &KeybindingDisplay::KeybindingNotAssignedText)
        .Field("KeyImage", &KeybindingDisplay::KeyImage)
        .Field("KeyText", &KeybindingDisplay::KeyText)
        .Field("ActionLabel", &KeybindingDisplay::ActionLabel)
        .Field("ActionTerm", &KeybindingDisplay::ActionTerm)
        .Operation("Redraw", &KeybindingDisplay::Redraw)
        .Operation("EndPrompt", &KeybindingDisplay::EndPrompt);
    // Shares five field names with KeybindingDisplay, from ActionId to UnmappedTerm, but its text
    // and image are called KeybindingText and KeybindingImage, and it has no EndPrompt.
    registry.Register<KeybindingDisplayUnassignable>("KeybindingDisplayUnassignable")
        .Field("ActionId", &KeybindingDisplayUnassignable::ActionId)
        .Field("AxisType", &KeybindingDisplayUnassignable::AxisType)
        .Field("Controller", &KeybindingDisplayUnassignable::Controller)
        .Field("KeyImages", &KeybindingDisplayUnassignable::KeyImages)
        .Field("UnmappedTerm", &KeybindingDisplayUnassignable::UnmappedTerm)
        .Field("KeybindingText", &KeybindingDisplayUnassignable::KeybindingText)
        .Field("KeybindingImage", &KeybindingDisplayUnassignable::KeybindingImage)
        .Operation("Redraw", &KeybindingDisplayUnassignable::Redraw);
    // Takes ButtonNames where the two displays take ActionId; KeyImages and UnmappedTerm are
    // spelled alike in the three classes, yet each registers its own member.
    registry.Register<KeybindingButton>("KeybindingButton")
        .Field("ButtonNames", &KeybindingButton::ButtonNames)
        .Field("ActionText", &KeybindingButton::ActionText)
        .Field("ButtonImage", &KeybindingButton::ButtonImage)
        .Field("KeyImages", &KeybindingButton::KeyImages)
        .Field("LocalizedControlMapPrefix", &KeybindingButton::LocalizedControlMapPrefix)
        .Field("UnmappedTerm", &KeybindingButton::UnmappedTerm)
        .Operation("Redraw", &KeybindingButton::Redraw);
}

}  // namespace GameEngine
