/*
 * Works out what one binding means: the side of the action it shows for, whether it shares a
 * physical element with another, and the value it passes on. SameElementAs follows the order
 * ValueFor uses, inversion before range.
 */
#include "platform/input/ActionElementMap.h"

#include <algorithm>

namespace platform {

AxisRange ActionElementMap::ShownDirection() const {
    if (Type == ElementType::Axis && Range == AxisRange::Full) return AxisRange::Full;
    // The half of the stick plays no part here: a lower half with Positive contribution shows as
    // Positive.
    return Contribution == AxisContribution::Negative ? AxisRange::Negative : AxisRange::Positive;
}

std::string ActionElementMap::ElementIdentifierName(ControllerType controller) const {
    if (controller == ControllerType::Keyboard) return std::string(KeyCodes::Name(Key));
    return std::string(ElementTypeName()) + " " + std::to_string(ElementIndex);
}

bool ActionElementMap::SameElementAs(const ActionElementMap& o) const {
    if (Type != o.Type || ElementIndex != o.ElementIndex || Key != o.Key) return false;
    if (Type == ElementType::Button) return true;
    // Two halves of one axis are different elements to the player; a whole axis overlaps both.
    auto half = [](const ActionElementMap& m) {
        if (m.Range == AxisRange::Full) return AxisRange::Full;
        // An inverted half reads the other side of the stick.
        if (!m.Invert) return m.Range;
        return m.Range == AxisRange::Positive ? AxisRange::Negative : AxisRange::Positive;
    };
    const AxisRange a = half(*this), b = half(o);
    return a == AxisRange::Full || b == AxisRange::Full || a == b;
}

float ActionElementMap::ValueFor(float input) const {
    float v = input;
    // Buttons skip inversion and range. For an axis at -0.8 with Invert and range Positive, v
    // becomes 0.8 and survives the cut; a Negative contribution then returns -0.8. Range Negative
    // without Invert also yields 0.8, so a half axis acts like a button with graded strength.
    if (Type == ElementType::Axis) {
        if (Invert) v = -v;
        if (Range == AxisRange::Positive) v = std::max(v, 0.0f);
        else if (Range == AxisRange::Negative) v = std::max(-v, 0.0f);
    }
    return Contribution == AxisContribution::Negative ? -v : v;
}

}  // namespace platform
