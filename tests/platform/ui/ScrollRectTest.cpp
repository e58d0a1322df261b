// Scroll views: the content is held within its ends, moves with the wheel and with drags, reports and takes a
// normalized position, and follows a selection that keys move out of view. The viewport is 200 x 100 at
// (100, 100); the content is a column of twenty 30-unit rows with no spacing (600 high, 500 of it hidden).

#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIWorld.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/WidgetScene.h"

using namespace platform;
using tesmora::test::WidgetSceneTest;

namespace {

class ScrollRectTest : public WidgetSceneTest {
protected:
    ScrollRectTest() {
        Image& view = MakeGraphic<Image>(*canvas, "View", {100, 100, 200, 100});
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        content = &MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 1}, {0, 0});
        auto& column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        column.ChildControlWidth = true;
        content->GetGameObject().AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 20; ++i) rows.push_back(&MakeButton(*content, "row" + std::to_string(i), {0, 0, 200, 30}));
        scroll->Content = Ref<RectTransform>(content);
        world.Step();
    }
    float Top() const { return content->GetCanvasRect().YMax(); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;
};

}  // namespace

TEST_F(ScrollRectTest, TheContentStaysWithinItsEnds) {
    EXPECT_FLOAT_EQ(Top(), 200) << "starts at the top";
    EXPECT_EQ(scroll->NormalizedPosition().y, 1.0f);
    scroll->MoveContent({0, -50});
    EXPECT_FLOAT_EQ(Top(), 200) << "cannot move down past the top";
    scroll->MoveContent({0, 10000});
    EXPECT_FLOAT_EQ(Top(), 700) << "nor up past the bottom: 600 high in a 100 window";
    EXPECT_EQ(scroll->NormalizedPosition().y, 0.0f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Top(), 450);
    scroll->MoveContent({40, 0});
    EXPECT_FLOAT_EQ(content->GetCanvasRect().XMin(), 100) << "not horizontal: x never moves";
}

TEST_F(ScrollRectTest, TheWheelAndADragMoveIt) {
    scroll->ScrollSensitivity = 30;
    PointAt({200, 150});
    StepWith(InputEvent::MouseScroll({0, -2}));   // towards the player: shows what is below
    EXPECT_FLOAT_EQ(Top(), 260);
    // A drag that starts on a row scrolls the list and clicks nothing.
    int clicks = 0;
    for (Button* b : rows) b->OnClick.AddListener([&] { ++clicks; });
    StepWith(InputEvent::MousePress(MouseButton::Left));
    PointAt({200, 170});
    PointAt({200, 190});
    StepWith(InputEvent::MouseRelease(MouseButton::Left));
    EXPECT_FLOAT_EQ(Top(), 300) << "40 pixels of drag at scale 1";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, ItFollowsASelectionMovedOutOfView) {
    events->SetSelectedGameObject(&rows[0]->GetGameObject());
    world.Step();
    for (int i = 0; i < 5; ++i) Tap(KeyCode::DownArrow);
    ASSERT_EQ(Selected(), &rows[5]->GetGameObject());
    // Row 5 spans 150..180 below the top; the least move shows its lower edge at the window's bottom.
    EXPECT_FLOAT_EQ(Top(), 100 + 180);
    EXPECT_FLOAT_EQ(rows[5]->GetGameObject().GetComponent<RectTransform>()->GetCanvasRect().YMin(), 100);
    events->SetSelectedGameObject(&rows[1]->GetGameObject());
    world.Step();
    EXPECT_FLOAT_EQ(rows[1]->GetGameObject().GetComponent<RectTransform>()->GetCanvasRect().YMax(), 200)
        << "back up: its upper edge at the window's top";
}

// With a mask on the view, rows scrolled out of it are neither drawn nor clicked where they lie.
TEST_F(ScrollRectTest, AMaskedViewHidesAndShieldsTheRowsOutsideIt) {
    int clicks = 0;
    rows[4]->OnClick.AddListener([&] { ++clicks; });
    // Row 4 spans 50..80, below the window (100..200).
    Click({200, 65});
    EXPECT_EQ(clicks, 1) << "unmasked, a row outside the window still takes the click";
    scroll->GetGameObject().AddComponent<RectMask>();
    Click({201, 65});
    EXPECT_EQ(clicks, 1);
    int drawnRows = 0;
    for (const UIDrawItem& item : UIWorld::Current()->DrawList()) {
        if (item.Target.Get() == scroll->GetComponent<Graphic>()) continue;
        ++drawnRows;
        EXPECT_TRUE(item.Clipped);
        EXPECT_TRUE(item.Clip == Rect(100, 100, 200, 100));
    }
    EXPECT_EQ(drawnRows, 4) << "rows 0 to 3 fill the window; the other sixteen are left out";
}

TEST_F(ScrollRectTest, WithoutHoldingItsContentGoesWhereItIsMovedAndEachMoveIsTold) {
    std::vector<float> told;
    scroll->OnValueChanged.AddListener([&](Vector2 v) { told.push_back(v.y); });
    scroll->MoveContent({0, 0});
    EXPECT_TRUE(told.empty()) << "no move, no notice";
    scroll->MoveContent({0, 250});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FLOAT_EQ(told[0], 0.5f) << "250 of the 500 hidden units";
    scroll->HoldContent = false;
    scroll->MoveContent({0, -1000});
    EXPECT_FLOAT_EQ(Top(), 200 + 250 - 1000) << "far below the window's top, where its holder left it";
    world.Step();
    EXPECT_FLOAT_EQ(Top(), -550) << "and a frame does not pull it back";
    EXPECT_EQ(told.size(), 2u);
}
