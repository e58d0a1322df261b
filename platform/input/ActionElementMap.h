#pragma once
// One binding inside a controller map: this element (a key, a pad button, a part of a pad axis) drives that action,
// adding to it or taking away. Its id is unique within its map and stays when the binding is replaced, so a menu
// row can keep pointing at "the binding it shows" across a rebind.

#include <string>

#include "platform/input/InputMappingTypes.h"
#include "platform/input/KeyCode.h"

namespace platform {

struct ActionElementMap {
    int Id = -1;                                           ///< unique within its controller map; -1 until added
    int ActionId = -1;
    ElementType Type = ElementType::Button;
    int ElementIndex = 0;                                  ///< pad/mouse/custom element number; the key code for keys
    KeyCode Key = KeyCode::None;                           ///< keyboard maps only
    AxisContribution Contribution = AxisContribution::Positive;
    AxisRange Range = AxisRange::Full;                     ///< axes: the part of the axis that counts
    bool Invert = false;                                   ///< axes: read the axis turned round

    // The direction of the action this binding drives: Full for a whole axis, else the side its contribution
    // pushes towards. A menu row for "Horizontal, Positive" shows the bindings that show for Positive.
    AxisRange ShownDirection() const;
    bool ShowsFor(AxisRange direction) const { return ShownDirection() == direction; }

    // "Button" or "Axis".
    std::string_view ElementTypeName() const { return InputMappingNames::Of(Type); }
    // The key's identifier name for keyboard bindings ("Space"); the element type name, a blank and the element
    // index for every other controller ("Button 0", "Axis 4").
    std::string ElementIdentifierName(ControllerType controller) const;

    // Same physical element (and, for axes, an overlapping part of it).
    bool SameElementAs(const ActionElementMap& other) const;

    // Its value for an element reading `input` (a button 0/1, an axis -1..1): the range, the inversion and the
    // contribution applied.
    float ValueFor(float input) const;

    bool operator==(const ActionElementMap&) const = default;
};

}  // namespace platform
