// Toggles and their groups: the change notice on every change (code too), clicks and submits flipping, the check
// mark following, and a group keeping at most one on.

#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/WidgetScene.h"

using namespace platform;
using tesmora::test::WidgetSceneTest;

namespace {

class ToggleTest : public WidgetSceneTest {
protected:
    Toggle& MakeToggle(std::string name, Rect rect) {
        Image& box = MakeGraphic<Image>(*canvas, name, rect);
        Toggle& t = box.GetGameObject().AddComponent<Toggle>();
        Image& check = MakeGraphic<Image>(box, name + " check", {0, 0, 10, 10});
        t.Checkmark = Ref<Graphic>(static_cast<Graphic*>(&check));
        t.OnValueChanged.AddListener([this, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(ToggleTest, TheNoticeFiresOnEveryChangeFromCodeOrPlayer) {
    Toggle& t = MakeToggle("T", {100, 100, 40, 40});
    t.SetIsOn(true);
    t.SetIsOn(true);
    t.SetIsOnWithoutNotify(false);
    Click({120, 120});
    events->SetSelectedGameObject(&t.GetGameObject());
    Tap(KeyCode::Enter);
    EXPECT_EQ(heard, (std::vector<std::string>{"T on", "T on", "T off"}));
    EXPECT_FALSE(t.IsOn());
    EXPECT_FALSE(t.Checkmark.Get()->IsEnabled());
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.Checkmark.Get()->IsEnabled()) << "the check mark follows even a quiet change";
    t.Interactable = false;
    Click({120, 120});
    EXPECT_TRUE(t.IsOn()) << "a disabled toggle does not flip";
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndMayForbidTurningItOff) {
    ToggleGroup& group = world.CreateWith<ToggleGroup>("Group");
    Toggle& a = MakeToggle("A", {100, 100, 40, 40});
    Toggle& b = MakeToggle("B", {200, 100, 40, 40});
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    b.SetIsOn(true);
    // The others are off before the one turned on says so, so its listeners see the group settled.
    EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_EQ(group.ActiveToggle(), &b);

    Click({220, 120});
    EXPECT_TRUE(b.IsOn()) << "the one that is on stays on when the group must keep one";
    group.AllowSwitchOff = true;
    Click({220, 120});
    EXPECT_FALSE(group.AnyTogglesOn());

    a.SetIsOn(true);
    group.SetAllTogglesOff();
    EXPECT_FALSE(a.IsOn());
    // A toggle that leaves (disabled) is no longer turned off by the others.
    b.SetEnabled(false);
    b.SetIsOnWithoutNotify(true);
    a.SetIsOn(true);
    EXPECT_TRUE(b.IsOn());
}
