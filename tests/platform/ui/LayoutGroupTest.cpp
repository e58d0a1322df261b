// Layout groups place their active children in rows, columns and grids inside their padding, aligned when there
// is room; a content size fitter gives the group's rect the size its children need. Positions are in canvas
// units from the canvas's lower-left corner (800 x 600).

#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UIScene.h"

using namespace platform;
using tesmora::test::ExpectRect;
using tesmora::test::UISceneTest;

namespace {

class LayoutGroupTest : public UISceneTest {
protected:
    // A 400 x 300 panel with its lower-left corner at (100, 200), so its top edge is at y 500.
    template <class G> G& MakeGroup() {
        Canvas& canvas = MakeCanvas();
        panel = &MakeRect(canvas, "Panel", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 200});
        return panel->GetGameObject().AddComponent<G>();
    }
    // Children of the sizes given, with pivots spread about to show the group places corners, not pivots.
    void AddChildren(const std::vector<Vector2>& sizes) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            RectTransform& c = MakeRect(*panel, "c" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.25f * static_cast<float>(i % 3), 0.5f}, sizes[i]);
            children.push_back(&c);
        }
    }
    Rect At(size_t i) const { return children[i]->GetCanvasRect(); }

    RectTransform* panel = nullptr;
    std::vector<RectTransform*> children;
};

}  // namespace

TEST_F(LayoutGroupTest, AColumnStacksDownwardsInsideThePadding) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.Padding = {10, 20, 30, 40};
    group.Spacing = 5;
    AddChildren({{100, 50}, {80, 20}, {120, 40}});
    group.ApplyLayout();
    // x from 100 + 10; y from the top (500) less the top padding, each child below the last plus the spacing.
    ExpectRect(At(0), {110, 420, 100, 50}, "first");
    ExpectRect(At(1), {110, 395, 80, 20}, "second: 420 - 5 - 20");
    ExpectRect(At(2), {110, 350, 120, 40}, "third: 395 - 5 - 40");
    EXPECT_EQ(group.PreferredSize(), Vector2(10 + 120 + 20, 30 + 50 + 5 + 20 + 5 + 40 + 40));

    group.ChildControlWidth = true;
    children[1]->GetGameObject().SetActive(false);
    group.ApplyLayout();
    ExpectRect(At(2), {110, 375, 370, 40}, "the inactive one leaves no gap (420 - 5 - 40); the width fills 400 - 30");
}

TEST_F(LayoutGroupTest, ARowGoesLeftToRightAndAlignsWhereThereIsRoom) {
    auto& group = MakeGroup<HorizontalLayoutGroup>();
    group.Spacing = 10;
    AddChildren({{100, 50}, {50, 100}});
    group.ChildAlignment = LayoutAlignment::MiddleCenter;
    group.ApplyLayout();
    // The block is 160 wide: 120 spare of 400 puts it at x 100 + 120; heights are centred one by one in 300.
    ExpectRect(At(0), {220, 325, 100, 50}, "first");
    ExpectRect(At(1), {330, 300, 50, 100}, "second");
    group.ChildAlignment = LayoutAlignment::LowerRight;
    group.ApplyLayout();
    ExpectRect(At(1), {450, 200, 50, 100}, "flush with the lower-right corner");
}

TEST_F(LayoutGroupTest, AGridFillsRowsWithAsManyColumnsAsFitOrAsFixed) {
    auto& grid = MakeGroup<GridLayoutGroup>();
    grid.CellSize = {90, 40};
    grid.Spacing = {10, 5};
    AddChildren(std::vector<Vector2>(7, {1, 1}));
    struct Case {
        GridConstraint Constraint;
        int Count;
        int Columns;
        const char* Why;
    };
    const Case cases[] = {
        {GridConstraint::Flexible, 0, 4, "(400 + 10) / (90 + 10) = 4.1 columns fit"},
        {GridConstraint::FixedColumnCount, 2, 2, "two columns as asked"},
        {GridConstraint::FixedRowCount, 3, 3, "seven cells in three rows need three columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        grid.Constraint = c.Constraint;
        grid.ConstraintCount = c.Count;
        grid.ApplyLayout();
        EXPECT_EQ(grid.Columns(), c.Columns);
        for (size_t i = 0; i < children.size(); ++i) {
            const float column = static_cast<float>(static_cast<int>(i) % c.Columns);
            const float row = static_cast<float>(static_cast<int>(i) / c.Columns);
            ExpectRect(At(i), {100 + column * 100, 500 - 40 - row * 45, 90, 40}, "cell " + std::to_string(i));
        }
    }
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    EXPECT_EQ(grid.PreferredSize(), Vector2(2 * 90 + 10, 4 * 40 + 3 * 5));
}

TEST_F(LayoutGroupTest, AFitterGrowsTheListWithItsEntries) {
    auto& group = MakeGroup<VerticalLayoutGroup>();
    group.Padding = {0, 0, 10, 10};
    group.Spacing = 4;
    auto& fitter = panel->GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = FitMode::PreferredSize;
    AddChildren(std::vector<Vector2>(12, {200, 30}));
    world.Step();   // the group fits and lays out in the late update
    EXPECT_FLOAT_EQ(panel->GetRect().height, 10 + 12 * 30 + 11 * 4 + 10);
    EXPECT_FLOAT_EQ(panel->GetRect().width, 400) << "the width was not asked for";
    // The panel is anchored at its lower-left corner, so it grew upward; the first child sits under its top.
    EXPECT_FLOAT_EQ(At(0).YMax(), panel->GetCanvasRect().YMax() - 10);
    EXPECT_FLOAT_EQ(At(11).YMin(), panel->GetCanvasRect().YMin() + 10);
}
