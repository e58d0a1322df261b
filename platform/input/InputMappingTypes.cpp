/*
 * Converts the input mapping enums to their text names and back. Each enum value is used as an
 * index into a table of names, and parsing searches the same table, so both directions always
 * agree.
 */
#include "platform/input/InputMappingTypes.h"

#include <array>

namespace platform {

namespace {
// The position of a name is the numeric value of its enumerator, so these tables must keep the
// order of the enums.
constexpr std::array<std::string_view, 4> Controllers = {"Keyboard", "Mouse", "Joystick", "Custom"};
// Serves both InputActionType and ElementType, so both must number Axis as 0 and Button as 1.
constexpr std::array<std::string_view, 2> AxisButton = {"Axis", "Button"};
constexpr std::array<std::string_view, 2> Contributions = {"Positive", "Negative"};
constexpr std::array<std::string_view, 3> Ranges = {"Full", "Positive", "Negative"};

// A value beyond the table gives an empty view instead of reading out of bounds.
template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? names[i] : std::string_view();
}

// The match is exact and case-sensitive: "Negative" in Ranges gives value 2, while "negative"
// gives nullopt.
template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

std::string_view InputMappingNames::Of(ControllerType v) { return NameOf(Controllers, v); }
std::string_view InputMappingNames::Of(InputActionType v) { return NameOf(AxisButton, v); }
std::string_view InputMappingNames::Of(ElementType v) { return NameOf(AxisButton, v); }
std::string_view InputMappingNames::Of(AxisContribution v) { return NameOf(Contributions, v); }
std::string_view InputMappingNames::Of(AxisRange v) { return NameOf(Ranges, v); }

std::optional<ControllerType> InputMappingNames::ParseController(std::string_view n) { return Parse<ControllerType>(Controllers, n); }
std::optional<InputActionType> InputMappingNames::ParseActionType(std::string_view n) { return Parse<InputActionType>(AxisButton, n); }
std::optional<ElementType> InputMappingNames::ParseElementType(std::string_view n) { return Parse<ElementType>(AxisButton, n); }
std::optional<AxisContribution> InputMappingNames::ParseContribution(std::string_view n) { return Parse<AxisContribution>(Contributions, n); }
std::optional<AxisRange> InputMappingNames::ParseRange(std::string_view n) { return Parse<AxisRange>(Ranges, n); }

}  // namespace platform
