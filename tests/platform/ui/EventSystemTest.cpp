// The event system: selection by code, navigation by keys and pads (automatic by geometry, explicit links, the
// repeat of a held direction), pointer hover, press and click, the hand-over of the highlight between pointer
// and selection, and the branches the pointer cannot reach.

#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/ui/WidgetScene.h"

using namespace platform;
using tesmora::test::WidgetSceneTest;

namespace {

// Writes down the notices its object hears, in order.
class Recorder : public Component, public SelectHandler, public DeselectHandler, public SubmitHandler,
                 public CancelHandler {
public:
    std::vector<std::string>* Log = nullptr;
    void OnSelect() override { Log->push_back(GetGameObject().Name() + " select"); }
    void OnDeselect() override { Log->push_back(GetGameObject().Name() + " deselect"); }
    void OnSubmit() override { Log->push_back(GetGameObject().Name() + " submit"); }
    void OnCancel() override { Log->push_back(GetGameObject().Name() + " cancel"); }
};

class EventSystemTest : public WidgetSceneTest {
protected:
    // A 3 x 3 grid of 100 x 50 buttons with 50 units between them; cell (column, row), row 0 at the bottom.
    void MakeGrid() {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                grid[row][column] = &MakeButton("b" + std::to_string(column) + std::to_string(row),
                                                {100.0f + 150.0f * column, 100.0f + 100.0f * row, 100, 50});
    }
    Button* grid[3][3] = {};
};

}  // namespace

TEST_F(EventSystemTest, SelectionIsSetChangedAndClearedWithItsNotices) {
    std::vector<std::string> log;
    GameObject& a = MakeButton("A", {0, 0, 50, 50}).GetGameObject();
    GameObject& b = MakeButton("B", {100, 0, 50, 50}).GetGameObject();
    a.AddComponent<Recorder>().Log = &log;
    b.AddComponent<Recorder>().Log = &log;
    EXPECT_EQ(Selected(), nullptr) << "nothing is selected until something is";

    events->SetSelectedGameObject(&a);
    events->SetSelectedGameObject(&a);   // again: no second notice
    events->SetSelectedGameObject(&b);
    EXPECT_EQ(Selected(), &b);
    EXPECT_EQ(events->LastSelectedGameObject(), &a);
    events->ClearSelection();
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A select", "A deselect", "B select", "B deselect"}));

    // A destroyed selection reads as none.
    events->SetSelectedGameObject(&a);
    GameObject::Destroy(a);
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(EventSystemTest, FirstSelectedIsSelectedWhenItStartsAndAfterAMoveFromNothing) {
    MakeGrid();
    events->FirstSelected = Ref<GameObject>(grid[1][1]->GetGameObject());
    world.Step();
    EXPECT_EQ(Selected(), &grid[1][1]->GetGameObject());
    events->ClearSelection();
    Tap(KeyCode::UpArrow);
    // With nothing selected a move only brings back the last selection; it does not move on from it.
    EXPECT_EQ(Selected(), &grid[1][1]->GetGameObject());
}

// From the centre of the grid every direction reaches the neighbour in line, not a diagonal one, and from a
// corner a move off the grid stays put.
TEST_F(EventSystemTest, AutomaticNavigationGoesToTheNearestElementInTheDirection) {
    MakeGrid();
    struct Case {
        int FromColumn, FromRow;
        KeyCode Key;
        int ToColumn, ToRow;
    };
    const Case cases[] = {
        {1, 1, KeyCode::RightArrow, 2, 1}, {1, 1, KeyCode::LeftArrow, 0, 1}, {1, 1, KeyCode::UpArrow, 1, 2},
        {1, 1, KeyCode::DownArrow, 1, 0},  {0, 0, KeyCode::LeftArrow, 0, 0}, {0, 0, KeyCode::DownArrow, 0, 0},
        {2, 2, KeyCode::RightArrow, 2, 2}, {0, 2, KeyCode::RightArrow, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(grid[c.FromRow][c.FromColumn]->GetGameObject().Name() + " " + std::string(KeyCodes::Name(c.Key)));
        events->SetSelectedGameObject(&grid[c.FromRow][c.FromColumn]->GetGameObject());
        Tap(c.Key);
        EXPECT_EQ(Selected(), &grid[c.ToRow][c.ToColumn]->GetGameObject());
    }
}

TEST_F(EventSystemTest, AutomaticNavigationPrefersANearElementSlightlyOffLineToAFarOneInLine) {
    Button& from = MakeButton("From", {100, 300, 100, 50});
    // 250 along and 40 off the line scores 250 / (250² + 40²) ≈ 0.0039; 600 in line scores 1/600 ≈ 0.0017.
    Button& near = MakeButton("Near", {450, 340, 100, 50});
    MakeButton("Far", {800, 300, 100, 50});
    events->SetSelectedGameObject(&from.GetGameObject());
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), &near.GetGameObject());
}

TEST_F(EventSystemTest, ExplicitLinksWinOverGeometryAndSurviveANavigationModeOfNone) {
    MakeGrid();
    Button& centre = *grid[1][1];
    centre.Navigation.Mode = NavigationMode::Explicit;
    centre.Navigation.SelectOnRight = Ref<Selectable>(grid[0][2]);   // down the diagonal, against the geometry
    events->SetSelectedGameObject(&centre.GetGameObject());
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), &grid[0][2]->GetGameObject());

    events->SetSelectedGameObject(&centre.GetGameObject());
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), &centre.GetGameObject()) << "an explicit element without an up link stays";

    centre.SetNavigationMode(NavigationMode::None);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), &centre.GetGameObject()) << "mode none: no move leaves it";
    centre.SetNavigationMode(NavigationMode::Explicit);
    EXPECT_EQ(centre.Navigation.SelectOnRight.Get(), grid[0][2]) << "the links were kept";
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), &grid[0][2]->GetGameObject());
}

TEST_F(EventSystemTest, NavigationSkipsElementsThatCannotBeNavigatedTo) {
    struct Case {
        const char* What;
        void (*Block)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.Interactable = false; }},
        {"navigation none", [](Button& b) { b.Navigation.Mode = NavigationMode::None; }},
        {"inactive", [](Button& b) { b.GetGameObject().SetActive(false); }},
        {"in a faded-out group", [](Button& b) { b.GetGameObject().AddComponent<OpacityGroup>().Alpha = 0.0f; }},
        {"in a non-interactable group",
         [](Button& b) { b.GetGameObject().AddComponent<OpacityGroup>().Interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A row of three: the right move from the first passes over the blocked middle one to the third.
        Button* row[3];
        for (int i = 0; i < 3; ++i) row[i] = &MakeButton("r" + std::to_string(i), {100.0f + 150.0f * i, 300, 100, 50});
        events->SetSelectedGameObject(&row[0]->GetGameObject());
        c.Block(*row[1]);
        Tap(KeyCode::RightArrow);
        EXPECT_EQ(Selected(), &row[2]->GetGameObject());
        for (Button* b : row) GameObject::Destroy(b->GetGameObject());
        world.Step();
    }
}

// A held direction moves once at once, then after the repeat delay, then at the repeat rate. The press is
// applied in the first frame; with 1/60 s frames, holding for `Frames` more frames covers Frames/60 s.
TEST_F(EventSystemTest, AHeldDirectionRepeatsAfterTheDelayAtTheRate) {
    struct Case {
        float Delay, Rate;
        int Frames;
        int Moves;
        const char* Why;
    };
    const Case cases[] = {
        {0.5f, 10.0f, 29, 1, "29/60 s is short of the delay"},
        {0.5f, 10.0f, 30, 2, "the delay is over: one repeat"},
        {0.5f, 10.0f, 60, 7, "repeats at 0.5, 0.6, ... 1.0 s"},
        {0.25f, 4.0f, 60, 5, "repeats at 0.25, 0.5, 0.75 and 1.0 s"},
        {0.5f, 0.0f, 120, 1, "a rate of 0 never repeats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        std::vector<Button*> column;
        for (int i = 0; i < 20; ++i)
            column.push_back(&MakeButton("row" + std::to_string(i), {100, 560.0f - 25.0f * i, 80, 20}));
        events->RepeatDelay = c.Delay;
        events->RepeatRate = c.Rate;
        events->SetSelectedGameObject(&column[0]->GetGameObject());
        StepWith(InputEvent::KeyPress(KeyCode::DownArrow));
        world.Step(c.Frames);
        int at = -1;
        for (int i = 0; i < 20; ++i)
            if (Selected() == &column[i]->GetGameObject()) at = i;
        EXPECT_EQ(at, c.Moves);
        // Let go and press again: the first move comes at once.
        StepWith(InputEvent::KeyRelease(KeyCode::DownArrow));
        StepWith(InputEvent::KeyPress(KeyCode::DownArrow));
        EXPECT_EQ(Selected(), &column[c.Moves + 1]->GetGameObject());
        StepWith(InputEvent::KeyRelease(KeyCode::DownArrow));
        for (Button* b : column) GameObject::Destroy(b->GetGameObject());
        world.Step();
    }
}

TEST_F(EventSystemTest, APadNavigatesLikeTheKeys) {
    MakeGrid();
    events->SetSelectedGameObject(&grid[1][1]->GetGameObject());
    StepWith(InputEvent::PadConnect(0, "Test pad"));
    StepWith(InputEvent::PadPress(0, GamepadButton::DpadLeft));
    StepWith(InputEvent::PadRelease(0, GamepadButton::DpadLeft));
    EXPECT_EQ(Selected(), &grid[1][0]->GetGameObject());
}

TEST_F(EventSystemTest, SubmitAndCancelGoToTheSelectedObject) {
    std::vector<std::string> log;
    Button& a = MakeButton("A", {0, 0, 50, 50});
    a.GetGameObject().AddComponent<Recorder>().Log = &log;
    int clicks = 0;
    a.OnClick.AddListener([&] { ++clicks; });
    Tap(KeyCode::Enter);
    EXPECT_EQ(clicks, 0) << "nothing selected: nothing submitted";
    events->SetSelectedGameObject(&a.GetGameObject());
    log.clear();
    Tap(KeyCode::Enter);
    Tap(KeyCode::Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A submit", "A cancel"}));
}

TEST_F(EventSystemTest, HoverHighlightsAndAClickActivatesAndSelects) {
    Button& a = MakeButton("A", {100, 100, 100, 50});
    Button& b = MakeButton("B", {300, 100, 100, 50});
    int clicks = 0;
    b.OnClick.AddListener([&] { ++clicks; });
    PointAt({350, 120});
    EXPECT_TRUE(b.IsHovered());
    EXPECT_EQ(b.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(a.CurrentState(), SelectionState::Normal);
    EXPECT_EQ(events->HoveredGameObject(), &b.GetGameObject());

    StepWith(InputEvent::MousePress(MouseButton::Left));
    EXPECT_EQ(b.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(Selected(), &b.GetGameObject()) << "a press selects";
    StepWith(InputEvent::MouseRelease(MouseButton::Left));
    EXPECT_EQ(clicks, 1);

    // Pressed on B, released over A: no click on either.
    int clicksA = 0;
    a.OnClick.AddListener([&] { ++clicksA; });
    StepWith(InputEvent::MousePress(MouseButton::Left));
    PointAt({150, 120});
    StepWith(InputEvent::MouseRelease(MouseButton::Left));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(b.IsHovered());
    EXPECT_TRUE(a.IsHovered());

    // A disabled button shows so and takes no click.
    a.Interactable = false;
    Click({150, 120});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(a.CurrentState(), SelectionState::Disabled);
}

// The pointer and the selection never both show: moving the mouse hands the highlight to what it is over; the
// next key or pad move hands it back to the selection without moving it; the one after moves on.
TEST_F(EventSystemTest, TheMouseTakesTheHighlightAndAKeyBringsTheSelectionBack) {
    MakeGrid();
    Button& selected = *grid[1][1];
    Button& hovered = *grid[2][2];
    events->SetSelectedGameObject(&selected.GetGameObject());
    world.Step();
    EXPECT_EQ(selected.CurrentState(), SelectionState::Selected);
    EXPECT_FALSE(events->PointerHasHighlight()) << "a mouse that never moved points at nothing";

    PointAt({450, 320});
    EXPECT_TRUE(events->PointerHasHighlight());
    EXPECT_EQ(hovered.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(selected.CurrentState(), SelectionState::Normal);
    EXPECT_EQ(Selected(), &selected.GetGameObject()) << "hovering selects nothing";

    Tap(KeyCode::DownArrow);
    EXPECT_FALSE(events->PointerHasHighlight());
    EXPECT_EQ(Selected(), &selected.GetGameObject()) << "the first move shows the selection where it was";
    EXPECT_EQ(selected.CurrentState(), SelectionState::Selected);
    EXPECT_EQ(hovered.CurrentState(), SelectionState::Normal) << "still under the mouse, but the keys have it";

    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), &grid[0][1]->GetGameObject());

    // The look follows in the same frame's late update: the tint of the target graphic.
    const Image& image = *grid[0][1]->GetGameObject().GetComponent<Image>();
    EXPECT_EQ(image.Color, selected.Colors.SelectedColor);
    PointAt({451, 320});
    EXPECT_EQ(image.Color, selected.Colors.NormalColor);
    EXPECT_EQ(hovered.GetGameObject().GetComponent<Image>()->Color, hovered.Colors.HighlightedColor);
}

// A menu faded out or switched off for input takes no pointer hits (what lies under it gets them), while code can
// still select in it; the screen fader lets the pointer through as it always did.
TEST_F(EventSystemTest, AHiddenMenuTakesNoPointerHitsButCanBeSelectedByCode) {
    Button& under = MakeButton("Under", {100, 100, 200, 100});
    RectTransform& menu = MakeRect(*canvas, "Menu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    OpacityGroup& group = menu.GetGameObject().AddComponent<OpacityGroup>();
    Button& item = MakeButton(menu, "Item", {100, 100, 200, 100});
    RectTransform& fade = MakeRect(*canvas, "Fader", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    fade.GetGameObject().AddComponent<Image>().Color = Color(0, 0, 0, 0.8f);
    fade.GetGameObject().AddComponent<OpacityGroup>().BlocksPointer = false;
    int underClicks = 0, itemClicks = 0;
    under.OnClick.AddListener([&] { ++underClicks; });
    item.OnClick.AddListener([&] { ++itemClicks; });

    struct Case {
        float Alpha;
        bool Interactable;
        bool ItemTakesIt;
    };
    const Case cases[] = {{1.0f, true, true}, {0.0f, true, false}, {1.0f, false, false}, {0.3f, true, true}};
    float x = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE("alpha " + std::to_string(c.Alpha) + (c.Interactable ? "" : ", not interactable"));
        group.Alpha = c.Alpha;
        group.Interactable = c.Interactable;
        underClicks = itemClicks = 0;
        Click({x++, 150});
        EXPECT_EQ(itemClicks, c.ItemTakesIt ? 1 : 0);
        EXPECT_EQ(underClicks, c.ItemTakesIt ? 0 : 1);
        EXPECT_EQ(item.IsHovered(), c.ItemTakesIt);
    }

    group.Alpha = 0.0f;
    events->SetSelectedGameObject(&item.GetGameObject());
    EXPECT_EQ(Selected(), &item.GetGameObject()) << "the menu switch selects while its group is still at 0";
}

TEST_F(EventSystemTest, ATouchPressesAndClicksWithoutLeavingAHover) {
    Button& b = MakeButton("B", {300, 100, 100, 50});
    int clicks = 0;
    b.OnClick.AddListener([&] { ++clicks; });
    StepWith(InputEvent::TouchBegin(7, {350, 120}));
    EXPECT_EQ(b.CurrentState(), SelectionState::Pressed);
    StepWith(InputEvent::TouchEnd(7));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.IsHovered()) << "a lifted finger hovers nothing";
}

TEST_F(EventSystemTest, EachFingerPressesAndClicksWhatItLandedOn) {
    Button& a = MakeButton("A", {100, 100, 100, 50});
    Button& b = MakeButton("B", {300, 100, 100, 50});
    int clicksA = 0, clicksB = 0;
    a.OnClick.AddListener([&] { ++clicksA; });
    b.OnClick.AddListener([&] { ++clicksB; });
    StepWith(InputEvent::TouchBegin(0, {150, 120}));
    StepWith(InputEvent::TouchBegin(1, {350, 120}));
    EXPECT_EQ(a.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(b.CurrentState(), SelectionState::Pressed) << "the second finger is a pointer of its own";
    StepWith(InputEvent::TouchEnd(0));   // the first finger lifts; the second still holds its button
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(b.CurrentState(), SelectionState::Pressed);
    StepWith(InputEvent::TouchEnd(1));
    EXPECT_EQ(clicksB, 1);
    EXPECT_FALSE(a.IsHovered());
    EXPECT_FALSE(b.IsHovered());
}

// The pointer's hit test places each object once on its way down the canvas; it must find exactly what the
// plain raycaster finds placing every graphic from the root, on random nested layouts with scales, anchors that
// stretch, plain objects in between and graphics that are no targets.
TEST_F(EventSystemTest, ThePointerHitTestAgreesWithThePlainRaycasterOnRandomLayouts) {
    canvas->ScaleFactor = 1.5f;
    Random random(20270101u);
    std::vector<Transform*> parents{&canvas->GetTransform()};
    for (int i = 0; i < 120; ++i) {
        Transform& parent = *parents[static_cast<size_t>(random.Int(static_cast<int>(parents.size())))];
        GameObject& o = world.Create("o" + std::to_string(i));
        o.GetTransform().SetParent(&parent, false);
        if (random.Int(5) != 0) {
            auto& rt = o.AddComponent<RectTransform>();
            const float ax = random.Range(0.0f, 0.8f), ay = random.Range(0.0f, 0.8f);
            rt.AnchorMin = {ax, ay};
            rt.AnchorMax =
                random.Bool() ? rt.AnchorMin : Vector2(ax + random.Range(0.0f, 0.2f), ay + random.Range(0.0f, 0.2f));
            rt.Pivot = {random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)};
            rt.SizeDelta = {random.Range(10.0f, 200.0f), random.Range(10.0f, 200.0f)};
            rt.AnchoredPosition = {random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f)};
            if (random.Int(4) == 0)
                o.GetTransform().SetLocalScale({random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), 1});
        }
        if (random.Int(3) != 0) o.AddComponent<Image>().RaycastTarget = random.Int(4) != 0;
        parents.push_back(&o.GetTransform());
    }
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p(random.Range(0.0f, 800.0f), random.Range(0.0f, 600.0f));
        Graphic* expected = UIRaycaster::Raycast(p);
        ASSERT_EQ(EventSystem::RaycastPointer(p), expected) << "at " << p.x << ", " << p.y;
        hits += expected ? 1 : 0;
    }
    EXPECT_GT(hits, 500) << "the layout covers enough of the screen to test something";
}

// A second event system (a menu scene over a persistent one) waits until the first one goes: one key press moves
// the selection once.
TEST_F(EventSystemTest, ABackgroundEventSystemStepsAsideWhileAnotherIsEnabled) {
    MakeGrid();
    events->YieldToOthers = true;
    EventSystem& menu = world.CreateWith<EventSystem>("Menu");
    menu.SetSelectedGameObject(&grid[0][0]->GetGameObject());
    EXPECT_EQ(EventSystem::Current(), &menu) << "made later, but the first one yields";
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(menu.SelectedGameObject(), &grid[0][1]->GetGameObject());
    menu.GetGameObject().SetActive(false);   // the menu is hidden: the background one drives again
    EXPECT_EQ(EventSystem::Current(), events);
}

TEST_F(EventSystemTest, OnlyTheFirstEnabledEventSystemDrivesTheUi) {
    MakeGrid();
    EventSystem& second = world.CreateWith<EventSystem>("Second");
    EXPECT_EQ(EventSystem::Current(), events);
    events->SetSelectedGameObject(&grid[1][0]->GetGameObject());
    second.SetSelectedGameObject(&grid[0][0]->GetGameObject());
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(Selected(), &grid[1][1]->GetGameObject());
    EXPECT_EQ(second.SelectedGameObject(), &grid[0][0]->GetGameObject()) << "the waiting one moved nothing";
    events->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), &second);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(second.SelectedGameObject(), &grid[0][1]->GetGameObject());
}
