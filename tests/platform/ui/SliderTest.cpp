// Sliders: the value held to its bounds and rounding, the change notice on every change (from code too, never
// for a set that changes nothing), the fill and handle following the value, keys stepping it and the pointer
// dragging it along the track.

#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/ui/WidgetScene.h"

using namespace platform;
using tesmora::test::WidgetSceneTest;

namespace {

class SliderTest : public WidgetSceneTest {
protected:
    // A 0..100 slider over a 200 x 20 track at (100, 100) whose handle and fill live in the track.
    Slider& MakeSlider() {
        Image& track = MakeGraphic<Image>(*canvas, "Track", {100, 100, 200, 20});
        Slider& s = track.GetGameObject().AddComponent<Slider>();
        fill = &MakeRect(track, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        handle = &MakeRect(track, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {10, 0});
        handle->GetGameObject().AddComponent<Image>();
        s.FillRect = Ref<RectTransform>(fill);
        s.HandleRect = Ref<RectTransform>(handle);
        s.MaxValue = 100.0f;
        s.OnValueChanged.AddListener([this](float v) { heard.push_back(v); });
        return s;
    }
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

}  // namespace

TEST_F(SliderTest, SettingFromCodeRaisesTheNoticeOnlyWhenTheValueChanges) {
    Slider& s = MakeSlider();
    s.SetValue(40.0f);
    s.SetValue(40.0f);
    s.SetValueWithoutNotify(10.0f);
    s.SetNormalizedValue(0.25f);
    EXPECT_EQ(heard, (std::vector<float>{40.0f, 25.0f}));
    EXPECT_FLOAT_EQ(s.Value(), 25.0f);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.25f);
    // A new maximum below the value pulls it down, and says so.
    s.SetMaxValue(20.0f);
    EXPECT_FLOAT_EQ(s.Value(), 20.0f);
    EXPECT_EQ(heard.back(), 20.0f);
}

TEST_F(SliderTest, ValuesAreHeldToTheBoundsAndRoundedForWholeNumbers) {
    struct Case {
        float Min, Max;
        bool Whole;
        float Set, Value, Normalized;
    };
    const Case cases[] = {
        {0, 100, false, 150, 100, 1}, {0, 100, false, -3, 0, 0},       {0, 100, false, NAN, 0, 0},
        {0, 10, true, 3.4f, 3, 0.3f}, {0, 10, true, 3.6f, 4, 0.4f},    {-1, 1, false, 0, 0, 0.5f},
        {5, 5, false, 9, 5, 0},       // no range: the normalized value is 0 rather than a division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Set) + " in " + std::to_string(c.Min) + ".." + std::to_string(c.Max));
        Slider& s = MakeSlider();
        s.MinValue = c.Min;
        s.MaxValue = c.Max;
        s.WholeNumbers = c.Whole;
        s.SetValue(c.Set);
        EXPECT_FLOAT_EQ(s.Value(), c.Value);
        EXPECT_FLOAT_EQ(s.NormalizedValue(), c.Normalized);
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInItsDirection) {
    Slider& s = MakeSlider();
    s.SetValue(30.0f);
    EXPECT_FLOAT_EQ(fill->AnchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(fill->AnchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->AnchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->GetScreenRect().Center().x, 160.0f) << "30% along a 200-wide track from x 100";
    s.Direction = SliderDirection::RightToLeft;
    s.SetValue(20.0f);
    EXPECT_FLOAT_EQ(fill->AnchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(fill->AnchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(handle->AnchorMax.x, 0.8f);
}

TEST_F(SliderTest, KeysStepAlongItAndNavigateAcrossIt) {
    Slider& s = MakeSlider();
    s.KeyStep = 5.0f;
    s.SetValue(98.0f);
    Button& below = MakeButton("Below", {100, 20, 200, 40});
    events->SetSelectedGameObject(&s.GetGameObject());
    Tap(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(s.Value(), 100.0f) << "held at the maximum";
    Tap(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(s.Value(), 95.0f);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), &below.GetGameObject());

    // Without a step of its own a whole-number slider moves by one, another by a tenth of its range.
    s.KeyStep = 0.0f;
    events->SetSelectedGameObject(&s.GetGameObject());
    Tap(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(s.Value(), 85.0f);
    s.WholeNumbers = true;
    Tap(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(s.Value(), 84.0f);
}

TEST_F(SliderTest, ThePointerSetsTheValueWhereItPressesAndDrags) {
    Slider& s = MakeSlider();
    PointAt({150, 110});
    StepWith(InputEvent::MousePress(MouseButton::Left));
    EXPECT_FLOAT_EQ(s.Value(), 25.0f) << "a quarter along the track";
    EXPECT_EQ(Selected(), &s.GetGameObject());
    PointAt({250, 110});
    EXPECT_FLOAT_EQ(s.Value(), 75.0f);
    PointAt({900, 300});
    EXPECT_FLOAT_EQ(s.Value(), 100.0f) << "dragged past the end and off the slider: still held by the drag";
    StepWith(InputEvent::MouseRelease(MouseButton::Left));
    PointAt({150, 110});
    EXPECT_FLOAT_EQ(s.Value(), 100.0f) << "released: moving over it changes nothing";
    EXPECT_EQ(heard, (std::vector<float>{25.0f, 75.0f, 100.0f}));
}
