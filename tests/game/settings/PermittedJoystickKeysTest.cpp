// The pad elements the pad menu may assign, named as the action maps name pad bindings.

#include "game/settings/PermittedJoystickKeys.h"

#include <gtest/gtest.h>

#include "platform/input/ActionElementMap.h"
#include "platform/input/Gamepad.h"

namespace {

using GameEngine::PermittedJoystickKeys;
using platform::ActionElementMap;
using platform::ElementType;

// Builds a pad binding from an element type and number, asks it for its name, and looks that name
// up in the table of permitted keys. The table is thus searched with the names that real bindings
// produce, and gives back the short label to show.
std::string NameOf(ElementType type, int index) {
    ActionElementMap binding;
    binding.Type = type;
    binding.ElementIndex = index;
    return binding.ElementIdentifierName(platform::ControllerType::Joystick);
}

// The rows cover two triggers, four face buttons and two shoulders, eight in all.
TEST(PermittedJoystickKeys, TheTriggersFaceButtonsAndShouldersByTheirPadLabels) {
    using platform::GamepadAxis;
    using platform::GamepadButton;
    struct Case {
        ElementType type;
        int index;
        const char* text;
    };
    // Built from the pad's own element numbers, so the table and the pad layout cannot drift apart.
    const Case cases[] = {
        {ElementType::Axis, static_cast<int>(GamepadAxis::LeftTrigger), "LT"},
        {ElementType::Axis, static_cast<int>(GamepadAxis::RightTrigger), "RT"},
        {ElementType::Button, static_cast<int>(GamepadButton::A), "A"},
        {ElementType::Button, static_cast<int>(GamepadButton::B), "B"},
        {ElementType::Button, static_cast<int>(GamepadButton::X), "X"},
        {ElementType::Button, static_cast<int>(GamepadButton::Y), "Y"},
        {ElementType::Button, static_cast<int>(GamepadButton::LeftShoulder), "LB"},
        {ElementType::Button, static_cast<int>(GamepadButton::RightShoulder), "RB"},
    };
    // Equal counts rule out a permitted element that has no row here; the loop below then checks
    // each row's label.
    EXPECT_EQ(PermittedJoystickKeys::Keys().size(), std::size(cases));
    for (const Case& c : cases) EXPECT_EQ(PermittedJoystickKeys::TextOf(NameOf(c.type, c.index)), c.text) << c.text;
    // Start and the left stick are real pad elements that may not be assigned. The plain "A" is a
    // label and not an element name, so it must be refused even though the A button itself is
    // permitted.
    for (const std::string& refused : {NameOf(ElementType::Button, static_cast<int>(GamepadButton::Start)),
                                      NameOf(ElementType::Axis, static_cast<int>(GamepadAxis::LeftX)), std::string("A")})
        EXPECT_FALSE(PermittedJoystickKeys::Contains(refused)) << refused;
}

}  // namespace
