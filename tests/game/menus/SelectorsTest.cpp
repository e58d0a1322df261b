// The selector rows and the focus helper on a small widget scene: wrapping steps, one entry shows but ignores
// input, slider steps held at the ends and the reported value, the toggle's first Initialize, and the selection
// brought back when the selected element is hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/FocusHelpers.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/SliderSelector.h"
#include "game/menus/ToggleSelector.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/WidgetScene.h"

namespace {

using namespace GameEngine;
using platform::KeyCode;

// Builds each row on a fresh widget scene. MakeHorizontal selects its row, so key taps reach the
// selector; MakeSliderRow selects nothing, so its tests call the selector directly. Both leave
// Initialize to the test, because the entries, start value and callback differ from case to case.
class SelectorsTest : public tesmora::test::WidgetSceneTest {
protected:
    // A row (its own button) with a text and two arrows, selected so that left and right reach it.
    HorizontalSelector& MakeHorizontal() {
        // Child rectangles are relative to the row: in a width of 400 the arrows cover 0 to 50 and
        // 350 to 400, with the text between them at 150 to 250.
        platform::Button& row = MakeButton("Row", {100, 100, 400, 50});
        auto& selector = row.GetGameObject().AddComponent<HorizontalSelector>();
        selector.DataText = &MakeGraphic<platform::RichLabel>(row, "Text", {150, 0, 100, 50});
        selector.LeftButton = &MakeButton(row, "Left", {0, 0, 50, 50});
        selector.RightButton = &MakeButton(row, "Right", {350, 0, 50, 50});
        world.Step();
        // Left and right taps go to the selected object, so without this line the key tests would
        // never reach the selector.
        events->SetSelectedGameObject(&row.GetGameObject());
        return selector;
    }
    SliderSelector& MakeSliderRow(float value, int step) {
        platform::Button& row = MakeButton("Slider Row", {100, 200, 400, 50});
        auto& selector = row.GetGameObject().AddComponent<SliderSelector>();
        platform::Image& track = MakeGraphic<platform::Image>(row, "Track", {60, 10, 280, 30});
        platform::Slider& slider = track.GetGameObject().AddComponent<platform::Slider>();
        // The range is set before the value, so that a start such as 99 already lies inside it.
        slider.MaxValue = 100.0f;
        // Setting the start value must not count as a change made by the user, so listeners are
        // bypassed.
        slider.SetValueWithoutNotify(value);
        selector.SliderControl = &slider;
        selector.SliderValueText = &MakeGraphic<platform::RichLabel>(row, "Value", {350, 0, 50, 50});
        selector.SliderStep = step;
        world.Step();
        return selector;
    }
    // Indices reported by the selector's callback, in order. Each test gets its own fixture, so
    // the list starts empty.
    std::vector<int> indices;
};

TEST_F(SelectorsTest, HorizontalStepsWrapAtBothEnds) {
    HorizontalSelector& selector = MakeHorizontal();
    // Starting at 0 of three entries, one step left wraps to 2 and one step right from there wraps
    // back to 0. The expected list holds just these two, so Initialize itself must not report the
    // starting index.
    selector.Initialize({"Low", "Medium", "High"}, 0, [this](int i) { indices.push_back(i); });
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(selector.SelectedIndex(), 2);
    EXPECT_EQ(selector.DataText->Text, "High");
    selector.RightButton->Press();
    EXPECT_EQ(selector.SelectedIndex(), 0);
    EXPECT_EQ(indices, (std::vector<int>{2, 0}));
}

TEST_F(SelectorsTest, OneEntryShowsItsArrowsButIgnoresLeftAndRight) {
    HorizontalSelector& selector = MakeHorizontal();
    selector.Initialize({"Only"}, 0, [this](int i) { indices.push_back(i); });
    EXPECT_TRUE(selector.LeftButton->GetGameObject().ActiveSelf());
    // The arrow stays visible but not interactable, and the tap below must neither report an index
    // nor change the text.
    EXPECT_FALSE(selector.LeftButton->Interactable);
    Tap(KeyCode::RightArrow);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(selector.DataText->Text, "Only");
}

TEST_F(SelectorsTest, NoDataOrAnIndexOutsideHidesTheRowsParts) {
    HorizontalSelector& selector = MakeHorizontal();
    // Index 5 with two entries is kept as given, neither clamped nor wrapped, and the key tap must
    // leave it at 5. The null callback is accepted here.
    selector.Initialize({"A", "B"}, 5, nullptr);
    EXPECT_FALSE(selector.DataText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(selector.RightButton->GetGameObject().ActiveSelf());
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(selector.SelectedIndex(), 5);
}

TEST_F(SelectorsTest, SliderStepsStopAtTheEnds) {
    struct Case {
        float Start;
        bool Right;
        float Expected;
    };
    // Step 5 on 0..100: from 99 right would pass 100, from 3 left would pass 0; from 50 both move a whole step.
    const Case cases[] = {{99, true, 100}, {3, false, 0}, {50, true, 55}, {50, false, 45}};
    for (const Case& c : cases) {
        // Every case adds another row to the same scene; calling the steps on the returned
        // selector keeps the earlier rows out of the result.
        SliderSelector& selector = MakeSliderRow(c.Start, 5);
        c.Right ? selector.StepRight() : selector.StepLeft();
        EXPECT_FLOAT_EQ(selector.SliderControl->Value(), c.Expected) << c.Start;
    }
}

TEST_F(SelectorsTest, ANormalizedSliderRowShowsTheValueAndReportsItsShare) {
    SliderSelector& selector = MakeSliderRow(0.0f, 1);
    // Starts at -1, outside the 0 to 1 share, so a callback that never ran would show up.
    float reported = -1.0f;
    // The share 0.5 of the 0 to 100 range gives the displayed 50, while the callback gets 0.5
    // back. Unlike the horizontal row, Initialize reports at once.
    selector.Initialize(0.5f, [&](float v) { reported = v; });
    EXPECT_EQ(selector.SliderValueText->Text, "50");
    EXPECT_FLOAT_EQ(reported, 0.5f);
    EXPECT_FLOAT_EQ(selector.SelectedValue(), 0.5f);
}

TEST_F(SelectorsTest, TheFirstToggleInitializeRunsTheCallbackOnceAndPlaysNoSound) {
    platform::Button& row = MakeButton("Toggle Row", {100, 300, 400, 50});
    auto& selector = row.GetGameObject().AddComponent<ToggleSelector>();
    platform::Image& box = MakeGraphic<platform::Image>(row, "Box", {350, 0, 50, 50});
    selector.ToggleButton = &box.GetGameObject().AddComponent<platform::Toggle>();
    // Starts off, so that Initialize(true) is a real change of state.
    selector.ToggleButton->SetIsOnWithoutNotify(false);
    world.Step();
    int calls = 0;
    // An on call adds 1 and an off call adds 100, so a total of 1 proves exactly one call, with
    // true.
    selector.Initialize(true, [&](bool on) { calls += on ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(selector.IsOn());
    // Two listeners now: the callback and the sound, each once.
    EXPECT_EQ(selector.ToggleButton->OnValueChanged.ListenerCount(), 2);
    // A second Initialize replaces the earlier callback: the listener count stays at 2 instead of
    // growing to 3.
    selector.Initialize(false, [&](bool) { calls += 10; });
    EXPECT_EQ(selector.ToggleButton->OnValueChanged.ListenerCount(), 2);
}

TEST_F(SelectorsTest, HidingTheSelectedElementBringsBackTheOneBeforeThenTheDefault) {
    platform::RectTransform& menu = MakeRect(*canvas, "Menu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    menu.GetGameObject().AddComponent<EventSystemSelector>();
    platform::Button& first = MakeButton(menu, "First", {100, 100, 200, 40});
    platform::Button& second = MakeButton(menu, "Second", {100, 200, 200, 40});
    platform::Button& third = MakeButton(menu, "Third", {100, 300, 200, 40});
    first.GetGameObject().AddComponent<EventSystemDefaultFocus>();
    world.Step();
    events->SetSelectedGameObject(&second.GetGameObject());
    // A frame passes after each selection before the next one replaces it, so Second becomes the
    // earlier choice and Third the current one.
    world.Step();
    events->SetSelectedGameObject(&third.GetGameObject());
    world.Step();
    third.GetGameObject().SetActive(false);
    world.Step(2);
    EXPECT_EQ(Selected(), &second.GetGameObject());
    // With Second and Third both hidden, the selection falls to First, which carries the default
    // focus and was never selected by the test itself.
    second.GetGameObject().SetActive(false);
    world.Step(2);
    EXPECT_EQ(Selected(), &first.GetGameObject());
}

}  // namespace
