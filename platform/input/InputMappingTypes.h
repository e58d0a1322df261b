#pragma once
// The small vocabulary of the action maps: controller kinds, action types, element types, how an element adds to
// an axis action and which part of an axis it uses. Names are the member names, used in map files.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class ControllerType : uint8_t { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };
enum class InputActionType : uint8_t { Axis = 0, Button = 1 };
enum class ElementType : uint8_t { Axis = 0, Button = 1 };
// An element adds its value to the action (Positive) or takes it away (Negative).
enum class AxisContribution : uint8_t { Positive = 0, Negative = 1 };
// The part of an axis that counts, and equally the direction of an action a binding or a menu row is about:
// Full = the whole axis, Positive / Negative = one half of it.
enum class AxisRange : uint8_t { Full = 0, Positive = 1, Negative = 2 };

struct InputMappingNames {
    static std::string_view Of(ControllerType v);
    static std::string_view Of(InputActionType v);
    static std::string_view Of(ElementType v);
    static std::string_view Of(AxisContribution v);
    static std::string_view Of(AxisRange v);
    static std::optional<ControllerType> ParseController(std::string_view name);
    static std::optional<InputActionType> ParseActionType(std::string_view name);
    static std::optional<ElementType> ParseElementType(std::string_view name);
    static std::optional<AxisContribution> ParseContribution(std::string_view name);
    static std::optional<AxisRange> ParseRange(std::string_view name);
};

}  // namespace platform
