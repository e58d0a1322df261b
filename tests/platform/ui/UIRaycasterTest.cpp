// Hit-testing: drawing order (canvas sort order, hierarchy, siblings), raycast targets, active flags and opacity
// groups that block or pass the pointer.

#include "platform/ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::UISceneTest;

namespace {

// Builds graphics on canvases and asks which one a screen point lands on. The expected answer is
// the one drawn last at that point, after passing over those ruled out by their own flags, their
// object, their canvas or an opacity group. Queries follow each change directly, without a world
// step, so the answers have to reflect the current hierarchy and flags. Tests that call MakePair
// share its canvas and images through the fixture's pointers, which are null until then.
class UIRaycasterTest : public UISceneTest {
protected:
    // Two images overlapping in the middle of the screen: Back (drawn first) and Front (its later sibling).
    void MakePair() {
        canvas = &MakeCanvas();
        back = &MakeGraphic<Image>(*canvas, "Back", {100, 100, 300, 300});
        // Back spans 100..400 on both axes and Front 300..600 by 300..500, so they share the
        // square 300..400 that holds the overlap point.
        front = &MakeGraphic<Image>(*canvas, "Front", {300, 300, 300, 200});
    }

    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
    const Vector2 overlap{350, 350};
};

}  // namespace

TEST_F(UIRaycasterTest, LaterSiblingIsOnTop) {
    MakePair();
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);
    EXPECT_EQ(UIRaycaster::Raycast({150, 150}), back);
    EXPECT_EQ(UIRaycaster::Raycast({50, 50}), nullptr);
    // x 400 is exactly Back's right edge (100 + 300), and y 250 lies below Front, which starts at
    // 300.
    EXPECT_EQ(UIRaycaster::Raycast({400, 250}), back) << "edges are inside";
    std::vector<Graphic*> all;
    UIRaycaster::RaycastAll(overlap, all);
    // RaycastAll lists the topmost graphic first, the reverse of drawing order.
    EXPECT_EQ(all, (std::vector<Graphic*>{front, back}));

    // Reordering the siblings (Front becomes the first child) puts Back on top.
    front->GetTransform().SetParent(nullptr, false);
    back->GetTransform().SetParent(nullptr, false);
    // Both images are off the canvas by now and attaching appends, so Front goes in first and Back
    // ends up as the later sibling.
    front->GetTransform().SetParent(&canvas->GetTransform(), false);
    back->GetTransform().SetParent(&canvas->GetTransform(), false);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), back);
}

TEST_F(UIRaycasterTest, ChildDrawsOverItsParent) {
    canvas = &MakeCanvas();
    Image& panel = MakeGraphic<Image>(*canvas, "Panel", {0, 0, 800, 600});
    Image& button = MakeGraphic<Image>(panel, "Button", {10, 10, 100, 40});
    EXPECT_EQ(UIRaycaster::Raycast({20, 20}), &button);
    EXPECT_EQ(UIRaycaster::Raycast({200, 20}), &panel);
}

TEST_F(UIRaycasterTest, NonTargetsInactiveAndDisabledGraphicsLetThePointerThrough) {
    MakePair();
    front->RaycastTarget = false;
    EXPECT_EQ(UIRaycaster::Raycast(overlap), back);
    // Each switch is turned back on before the next is tried, so every step tests one cause alone.
    front->RaycastTarget = true;
    front->SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), back);
    front->SetEnabled(true);
    front->GetGameObject().SetActive(false);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), back);
    front->GetGameObject().SetActive(true);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);
    // The canvas takes both images out at once, so not even Back is left to answer.
    canvas->SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), nullptr);
}

TEST_F(UIRaycasterTest, TransparentGraphicIsStillHit) {
    MakePair();
    front->Color.a = 0.0f;
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);
}

TEST_F(UIRaycasterTest, GroupThatDoesNotBlockPassesThePointerToWhatIsBelow) {
    MakePair();
    OpacityGroup& group = front->GetGameObject().AddComponent<OpacityGroup>();
    group.BlocksPointer = false;
    EXPECT_EQ(UIRaycaster::Raycast(overlap), back);
    // IsHittable takes no point: it judges the graphic by its state alone and must agree with the
    // raycast.
    EXPECT_FALSE(UIRaycaster::IsHittable(*front));

    group.BlocksPointer = true;
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);

    // An invisible group that blocks still catches the pointer, as a screen fader does while it fades.
    group.Alpha = 0.0f;
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);

    // A disabled group has no say.
    group.BlocksPointer = false;
    group.SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(overlap), front);
}

TEST_F(UIRaycasterTest, NonBlockingGroupReachesDownItsBranchUnlessAChildIgnoresIt) {
    canvas = &MakeCanvas();
    Image& below = MakeGraphic<Image>(*canvas, "Below", {0, 0, 800, 600});
    RectTransform& menu = MakeRect(*canvas, "Menu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    menu.GetGameObject().AddComponent<OpacityGroup>().BlocksPointer = false;
    RectTransform& row = MakeRect(menu, "Row", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Image& button = MakeGraphic<Image>(row, "Button", {100, 100, 100, 100});
    EXPECT_EQ(UIRaycaster::Raycast({150, 150}), &below) << "two levels below the group";

    // The new group blocks by default, yet Menu's false still counts: every group up the chain has
    // to block, until one of them ignores its parents.
    OpacityGroup& own = row.GetGameObject().AddComponent<OpacityGroup>();
    EXPECT_EQ(UIRaycaster::Raycast({150, 150}), &below) << "a blocking group below a non-blocking one does not undo it";
    own.IgnoreParentGroups = true;
    EXPECT_EQ(UIRaycaster::Raycast({150, 150}), &button);
}

TEST_F(UIRaycasterTest, HigherSortOrderWinsWhateverTheCreationOrder) {
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Image& a = MakeGraphic<Image>(top, "A", {0, 0, 800, 600});
    Image& b = MakeGraphic<Image>(bottom, "B", {0, 0, 800, 600});
    // Top and its image were created first, so only the sort order, 5 against 0, can put A in
    // front.
    EXPECT_EQ(UIRaycaster::Raycast({10, 10}), &a);
    bottom.SortOrder = 10;
    EXPECT_EQ(UIRaycaster::Raycast({10, 10}), &b);
    // Equal orders: the canvas enabled later is on top.
    bottom.SortOrder = 5;
    EXPECT_EQ(UIRaycaster::Raycast({10, 10}), &b);
    // Switching Top off and on makes it the canvas enabled last, which moves it over Bottom at the
    // same order of 5.
    top.SetEnabled(false);
    top.SetEnabled(true);
    EXPECT_EQ(UIRaycaster::Raycast({10, 10}), &a);
}

TEST_F(UIRaycasterTest, PointsAreInPixelsUnderAScaleFactor) {
    canvas = &MakeCanvas();
    canvas->ScaleFactor = 2.0f;
    Image& box = MakeGraphic<Image>(*canvas, "Box", {100, 100, 50, 50});   // pixels 200..300
    EXPECT_EQ(UIRaycaster::Raycast({290, 290}), &box);
    // 140 would be inside the box's 100..150 in canvas units, so a hit here would mean the point
    // was not taken as pixels.
    EXPECT_EQ(UIRaycaster::Raycast({140, 140}), nullptr);
}

TEST_F(UIRaycasterTest, WorldSpaceCanvasesAreNotHit) {
    Canvas& worldCanvas = MakeCanvas("World");
    worldCanvas.RenderMode = CanvasRenderMode::WorldSpace;
    worldCanvas.GetGameObject().AddComponent<RectTransform>().SizeDelta = {800, 600};
    // The label covers the canvas's whole 800 x 600, so the miss is not for want of size.
    Label& label = MakeGraphic<Label>(worldCanvas, "Name", {0, 0, 800, 600});
    EXPECT_EQ(UIRaycaster::Raycast({10, 10}), nullptr);
    EXPECT_FALSE(UIRaycaster::IsHittable(label));
}
