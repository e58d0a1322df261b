/*
 * Checks how one binding turns raw element input into a signed action value, and how a map stores
 * such bindings. Two small builders make key and stick-axis bindings, which the tests then query
 * directly, with no engine, frame or device involved. The binding tests cover value, shown
 * direction, names and overlap. The map test runs add, replace, delete and lookup on a single map,
 * so its later expectations depend on the edits made before them.
 */
#include "platform/input/ControllerMap.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Type is left at its default, which reads as "Button" below. The key code goes into both Key and
// ElementIndex. A key only reports 0 or 1, so Contribution alone decides whether the action is
// pushed up or down.
ActionElementMap Key(int action, KeyCode key, AxisContribution c = AxisContribution::Positive) {
    ActionElementMap m;
    m.ActionId = action;
    m.Key = key;
    m.ElementIndex = static_cast<int>(key);
    m.Contribution = c;
    m.Range = AxisRange::Positive;
    return m;
}

ActionElementMap PadAxis(int action, int axis, AxisRange range, AxisContribution c = AxisContribution::Positive) {
    ActionElementMap m;
    m.ActionId = action;
    m.Type = ElementType::Axis;
    m.ElementIndex = axis;
    m.Range = range;
    m.Contribution = c;
    return m;
}

TEST(ActionElementMap, ShownDirectionAndValueFollowRangeAndContribution) {
    // shown serves twice: it must equal ShownDirection(), and ShowsFor() must accept it. input is
    // the raw element value, value what the action receives.
    struct Case {
        ActionElementMap map;
        AxisRange shown;
        float input;
        float value;
        const char* what;
    };
    const Case cases[] = {
        {Key(0, KeyCode::D), AxisRange::Positive, 1.0f, 1.0f, "key pushing positive"},
        {Key(0, KeyCode::A, AxisContribution::Negative), AxisRange::Negative, 1.0f, -1.0f, "key pushing negative"},
        {PadAxis(0, 0, AxisRange::Full), AxisRange::Full, -0.4f, -0.4f, "whole stick axis"},
        {PadAxis(0, 0, AxisRange::Positive), AxisRange::Positive, -0.4f, 0.0f, "right half ignores the left"},
        // The left half of the stick bound to the negative side: pushed left by 0.4, the action reads -0.4.
        {PadAxis(0, 0, AxisRange::Negative, AxisContribution::Negative), AxisRange::Negative, -0.4f, -0.4f,
         "left half to the negative side"},
        // The left half bound to the positive side (a player's mirror choice) reads +0.4.
        {PadAxis(0, 0, AxisRange::Negative), AxisRange::Positive, -0.4f, 0.4f, "left half to the positive side"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map.ShownDirection(), c.shown) << c.what;
        EXPECT_TRUE(c.map.ShowsFor(c.shown)) << c.what;
        EXPECT_FLOAT_EQ(c.map.ValueFor(c.input), c.value) << c.what;
    }
    // Inverting a whole axis flips the sign of the result: 0.5 in gives -0.5 out.
    ActionElementMap inverted = PadAxis(0, 1, AxisRange::Full);
    inverted.Invert = true;
    EXPECT_FLOAT_EQ(inverted.ValueFor(0.5f), -0.5f);
}

TEST(ActionElementMap, IdentifierNamesAreKeyNamesOrTypeAndIndex) {
    EXPECT_EQ(Key(0, KeyCode::Space).ElementIdentifierName(ControllerType::Keyboard), "Space");
    ActionElementMap b;
    b.ElementIndex = 7;
    EXPECT_EQ(b.ElementIdentifierName(ControllerType::Joystick), "Button 7");
    EXPECT_EQ(PadAxis(0, 4, AxisRange::Positive).ElementIdentifierName(ControllerType::Joystick), "Axis 4");
    EXPECT_EQ(b.ElementTypeName(), "Button");
}

// Only the physical element counts, not the action or contribution: Q for action 0 and Q for
// action 30 clash. Opposite halves of one axis can be bound separately, while a whole axis
// overlaps either half.
TEST(ActionElementMap, SameElementKnowsAxisHalves) {
    EXPECT_TRUE(Key(0, KeyCode::Q).SameElementAs(Key(30, KeyCode::Q, AxisContribution::Negative)));
    EXPECT_FALSE(Key(0, KeyCode::Q).SameElementAs(Key(0, KeyCode::E)));
    EXPECT_FALSE(PadAxis(0, 0, AxisRange::Positive).SameElementAs(PadAxis(1, 0, AxisRange::Negative)));
    EXPECT_TRUE(PadAxis(0, 0, AxisRange::Full).SameElementAs(PadAxis(1, 0, AxisRange::Negative)));
    EXPECT_FALSE(PadAxis(0, 0, AxisRange::Full).SameElementAs(PadAxis(1, 1, AxisRange::Full)));
    ActionElementMap flipped = PadAxis(0, 0, AxisRange::Positive);
    flipped.Invert = true;   // reads the left side of the stick
    EXPECT_TRUE(flipped.SameElementAs(PadAxis(1, 0, AxisRange::Negative)));
    // Index 0 on both sides, but a button and an axis are different elements, so the index alone
    // must not decide.
    ActionElementMap button;
    button.ElementIndex = 0;
    EXPECT_FALSE(button.SameElementAs(PadAxis(0, 0, AxisRange::Full)));
}

TEST(ControllerMap, BindingsKeepTheirIdAndPlaceWhenReplaced) {
    // Ids start at 1 and rise by one, so D, A and Space get 1, 2 and 3. Replacing keeps the id and
    // the position; an unknown id such as 99 is refused.
    ControllerMap map({0, ControllerType::Keyboard, 0, 0, 1}, "Default", "Player1");
    const int d = map.AddElementMap(Key(0, KeyCode::D));
    const int a = map.AddElementMap(Key(0, KeyCode::A, AxisContribution::Negative));
    const int space = map.AddElementMap(Key(32, KeyCode::Space));
    EXPECT_EQ(d, 1);
    EXPECT_EQ(space, 3);
    EXPECT_TRUE(map.ReplaceElementMap(d, Key(0, KeyCode::L)));
    EXPECT_EQ(map.ElementMaps()[0].Id, d);
    EXPECT_EQ(map.ElementMaps()[0].Key, KeyCode::L);
    EXPECT_FALSE(map.ReplaceElementMap(99, Key(0, KeyCode::K)));
    EXPECT_EQ(map.FirstElementMapShownFor(0, AxisRange::Negative)->Id, a);
    EXPECT_EQ(map.FirstElementMapShownFor(32, AxisRange::Negative), nullptr);
    EXPECT_TRUE(map.DeleteElementMap(a));
    EXPECT_FALSE(map.ContainsElementMap(a));
    // Ids are never handed out twice within a map, even after deletion.
    EXPECT_EQ(map.AddElementMap(Key(0, KeyCode::J)), 4);
    // Action 0 now has L (id 1, replaced in place) and J (id 4); A was deleted.
    EXPECT_EQ(map.ElementMapsWithAction(0).size(), 2u);
    // The lookup goes by element: the probe names action 5, yet finds Space bound to action 32.
    EXPECT_EQ(map.ElementMapsForElement(Key(5, KeyCode::Space)).size(), 1u);
    EXPECT_EQ(map.DeleteElementMapsWithAction(0), 2);
    EXPECT_FALSE(map.ContainsAction(0));
    EXPECT_TRUE(map.ContainsAction(32));
}

}  // namespace
