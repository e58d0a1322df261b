// The UI world: canvas registration and the draw list (order, effective colours, what is left out).

#include "platform/ui/UIWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::ExpectRect;
using tesmora::test::UISceneTest;

namespace {

// Builds canvases and graphics in code, runs world.Step() and then reads what UIWorld::Current()
// recorded. Scene changes come before the step, because the draw list read afterwards is the one
// that step built. DrawnNames() reduces the list to object names in draw order, while colour,
// rect, sort order and space are read from the items themselves.
class UIWorldTest : public UISceneTest {
protected:
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const UIDrawItem& item : UIWorld::Current()->DrawList())
            names.push_back(item.Target ? item.Target->GetGameObject().Name() : "<none>");
        return names;
    }
};

}  // namespace

TEST_F(UIWorldTest, DrawListFollowsSortOrderThenHierarchy) {
    Canvas& hud = MakeCanvas("Hud", 1);
    Canvas& back = MakeCanvas("Back", 0);
    Image& panel = MakeGraphic<Image>(hud, "Panel", {0, 0, 100, 100});
    MakeGraphic<Label>(panel, "Caption", {0, 0, 10, 10});
    MakeGraphic<Image>(hud, "Icon", {0, 0, 10, 10});
    MakeGraphic<Image>(back, "Backdrop", {0, 0, 800, 600});
    world.Step();
    // Backdrop comes first although its canvas was made second, since 0 sorts before 1. Inside Hud
    // the order is depth first: Caption, a child of Panel, precedes Panel's sibling Icon.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Backdrop", "Panel", "Caption", "Icon"}));
    EXPECT_EQ(UIWorld::Current()->DrawList()[1].SortOrder, 1);
    ExpectRect(UIWorld::Current()->DrawList()[0].ScreenRect, {0, 0, 800, 600});
}

TEST_F(UIWorldTest, EqualSortOrdersKeepTheOrderTheCanvasesWereEnabledIn) {
    // Three canvases at order 0 around one at -1: the sort moves only the -1 one, the others stay as enabled.
    Canvas& first = MakeCanvas("First", 0);
    Canvas& second = MakeCanvas("Second", 0);
    Canvas& low = MakeCanvas("Low", -1);
    Canvas& third = MakeCanvas("Third", 0);
    for (Canvas* c : {&first, &second, &low, &third}) MakeGraphic<Image>(*c, c->GetGameObject().Name() + " image", {0, 0, 1, 1});
    world.Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Low image", "First image", "Second image", "Third image"}));
}

TEST_F(UIWorldTest, WithoutRecordingTheDrawStepBuildsNothing) {
    MakeGraphic<Image>(MakeCanvas(), "Icon", {0, 0, 10, 10});
    UIWorld::Current()->SetRecording(false);
    world.Step();
    EXPECT_TRUE(UIWorld::Current()->DrawList().empty());
    UIWorld::Current()->SetRecording(true);
    // The same scene now yields the icon, so the empty list above came from the switch and not
    // from the scene.
    world.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Icon"});
}

TEST_F(UIWorldTest, DrawListCarriesEffectiveColourAndSkipsWhatCannotBeSeen) {
    Canvas& canvas = MakeCanvas();
    // Anchors from 0 to 1 with a zero size delta stretch this rect over the whole canvas.
    RectTransform& faded = MakeRect(canvas, "Faded", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    faded.GetGameObject().AddComponent<OpacityGroup>().Alpha = 0.5f;
    Image& half = MakeGraphic<Image>(faded, "Half", {0, 0, 10, 10});
    half.Color = Color(0, 1, 0, 0.5f);
    // Three separate reasons to be left out: zero alpha, a disabled component and an inactive
    // object.
    MakeGraphic<Image>(canvas, "Clear", {0, 0, 10, 10}).Color.a = 0.0f;
    MakeGraphic<Image>(canvas, "Off", {0, 0, 10, 10}).SetEnabled(false);
    MakeGraphic<Image>(canvas, "Hidden", {0, 0, 10, 10}).GetGameObject().SetActive(false);
    world.Step();
    ASSERT_EQ(DrawnNames(), std::vector<std::string>{"Half"});
    // The image's own alpha times the group's: 0.5 x 0.5 = 0.25, with the green untouched.
    EXPECT_EQ(UIWorld::Current()->DrawList()[0].Color, Color(0, 1, 0, 0.25f));
}

TEST_F(UIWorldTest, DisabledCanvasesDrawNothing) {
    Canvas& canvas = MakeCanvas();
    RectTransform& popup = MakeRect(canvas, "Popup", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Canvas& nested = popup.GetGameObject().AddComponent<Canvas>();
    MakeGraphic<Image>(popup, "Dialog", {0, 0, 10, 10});
    MakeGraphic<Image>(canvas, "Backdrop", {0, 0, 10, 10});
    // No step has run yet, so registration does not wait for one.
    EXPECT_EQ(UIWorld::Current()->Canvases(), std::vector<Canvas*>{&canvas}) << "a nested canvas is not a root";

    nested.SetEnabled(false);
    world.Step();
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"Backdrop"});
    nested.SetEnabled(true);
    // The nested canvas is enabled again, yet turning off its root hides Dialog too and does not
    // promote the nested one to a root.
    canvas.SetEnabled(false);
    world.Step();
    EXPECT_TRUE(DrawnNames().empty());
    EXPECT_TRUE(UIWorld::Current()->Canvases().empty());
}

TEST_F(UIWorldTest, WorldSpaceGraphicsAreMarked) {
    Canvas& canvas = MakeCanvas("Bar");
    canvas.RenderMode = CanvasRenderMode::WorldSpace;
    MakeGraphic<Image>(canvas, "Fill", {0, 0, 10, 10});
    world.Step();
    // Stops the test here on a wrong count, since the next line indexes the first item.
    ASSERT_EQ(UIWorld::Current()->DrawList().size(), 1u);
    EXPECT_TRUE(UIWorld::Current()->DrawList()[0].WorldSpace);
}

TEST_F(UIWorldTest, DrawnGraphicDestroyedLaterReadsAsNone) {
    Canvas& canvas = MakeCanvas();
    Image& icon = MakeGraphic<Image>(canvas, "Icon", {0, 0, 10, 10});
    world.Step();
    GameObject::Destroy(icon.GetGameObject());
    // No step follows the destruction, so this is still the earlier list, with its item kept and
    // its target gone.
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"<none>"});
}
