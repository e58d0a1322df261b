// The credits on a canvas built in code: the title cards one after another, the scroll from one screen below,
// a drag that pauses it, the bounds a drag cannot pass, one return to the start scene however often the end is
// reached, and one "screen" measured in canvas units whatever the window's size and density.
// The credits view fills the canvas; its content is a top-anchored column: the made-by page, a 400-unit body and
// the ending page, the two pages one screen high each.

#include "game/scenarios/CreditsScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/WidgetScene.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using GameEngine::CreditsScenario;

namespace {

constexpr float Body = 400.0f;

class CreditsScenarioTest : public tesmora::test::WidgetSceneTest {
protected:
    CreditsScenarioTest() : _previousRoot(ContentFolder::Root()) {
        std::filesystem::create_directories(_content / "scenes");
        std::ofstream(_content / "scenes" / "_StartMenu.scene.json") << R"({"objects": []})";
        ContentFolder::SetRoot(_content.Path());
        _loadToken = SceneManager::AddSceneLoadedListener([this](const std::string& name) { loads.push_back(name); });
    }
    ~CreditsScenarioTest() override {
        SceneManager::RemoveSceneLoadedListener(_loadToken);
        ContentFolder::SetRoot(_previousRoot);
    }

    // The credits on `on` (a canvas), with `cards` title cards; `configure` sets the scenario's fields before it
    // wakes. It starts on the next step.
    CreditsScenario& Build(Canvas& on, int cards, void (*configure)(CreditsScenario&) = nullptr) {
        Engine::CreationBatch batch(world.Engine());
        view = &MakeRect(on, "Credits View", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        view->GetGameObject().AddComponent<Image>();
        scroll = &view->GetGameObject().AddComponent<ScrollRect>();
        content = &MakeRect(*view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
        auto& column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        column.ChildControlWidth = true;
        content->GetGameObject().AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
        madeBy = &MakeRect(*content, "Made By", {0, 1}, {0, 1}, {0, 1}, {0, 10});
        MakeRect(*content, "Body", {0, 1}, {0, 1}, {0, 1}, {0, Body});
        ending = &MakeRect(*content, "Ending", {0, 1}, {0, 1}, {0, 1}, {0, 10});
        scroll->Content = content;
        cardGroups.clear();
        auto& credits = view->GetGameObject().AddComponent<CreditsScenario>();
        for (int i = 0; i < cards; ++i) {
            RectTransform& card = MakeRect(*madeBy, "Card " + std::to_string(i), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
            cardGroups.push_back(&card.GetGameObject().AddComponent<OpacityGroup>());
            credits.FadeCanvasGroup.emplace_back(cardGroups.back());
        }
        credits.CanvasContainer = view;
        credits.ScrollContent = content;
        credits.MadeByLayout = madeBy;
        credits.EndingLayout = ending;
        credits.ScrollSpeed = 100.0f;
        if (configure) configure(credits);
        return credits;
    }
    // No cards and no waits: the scroll is ready after a few frames.
    static void NoWaits(CreditsScenario& c) {
        c.FadeGroupShowDelay = 0;
        c.ScrollDelay = 0;
    }
    void StepTo(double gameTime) {
        while (Time::GameTimeExact() < gameTime - 1e-9) world.Step();
    }
    float Y() const { return content->AnchoredPosition.y; }
    float Height() const { return content->GetRect().height; }
    // Drags the pointer from `from` by `by` pixels (y up), in steps of 10, and lets go unless `hold`.
    void Drag(Vector2 from, float by, bool hold = false) {
        PointAt(from);
        StepWith(InputEvent::MousePress(MouseButton::Left));
        const float step = by > 0 ? 10.0f : -10.0f;
        for (float moved = step; std::abs(moved) <= std::abs(by); moved += step) PointAt({from.x, from.y + moved});
        if (!hold) StepWith(InputEvent::MouseRelease(MouseButton::Left));
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* madeBy = nullptr;
    RectTransform* ending = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<OpacityGroup*> cardGroups;
    std::vector<std::string> loads;

private:
    tesmora::test::TempFolder _content;
    std::filesystem::path _previousRoot;
    int _loadToken = 0;
};

}  // namespace

TEST_F(CreditsScenarioTest, WithThreeCardsTheScrollStarts22SecondsIn) {
    CreditsScenario& credits = Build(*canvas, 3);
    const double t0 = Time::GameTimeExact();
    world.Step();
    for (OpacityGroup* card : cardGroups) EXPECT_EQ(card->Alpha, 0.0f) << "hidden until its turn";
    EXPECT_FALSE(scroll->Vertical) << "no scrolling by hand during the cards";

    // Card i fades in at 2 + 6 i s, is whole a second later, fades out at 5 + 6 i and is switched off at 8 + 6 i.
    StepTo(t0 + 3.1);
    EXPECT_FLOAT_EQ(cardGroups[0]->Alpha, 1.0f);
    EXPECT_EQ(cardGroups[1]->Alpha, 0.0f);
    StepTo(t0 + 8.1);
    EXPECT_FALSE(cardGroups[0]->GetGameObject().ActiveSelf());
    StepTo(t0 + 9.1);
    EXPECT_FLOAT_EQ(cardGroups[1]->Alpha, 1.0f);

    // 2 + 3 × (3 + 3) = 20 s of cards, then the made-by page goes and the text waits one screen below.
    StepTo(t0 + 20.1);
    ASSERT_TRUE(credits.FadeGroupEnded());
    EXPECT_FALSE(madeBy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(scroll->Vertical) << "the authored permission is back";
    EXPECT_FLOAT_EQ(Y(), -600.0f);
    StepTo(t0 + 21.9);
    EXPECT_FLOAT_EQ(Y(), -600.0f) << "ScrollDelay (2 s) still counting down";
    StepTo(t0 + 22.5);
    EXPECT_GT(Y(), -600.0f + 100.0f * 0.3f) << "scrolling at 100 units a second";
    EXPECT_LT(Y(), -600.0f + 100.0f * 0.7f);
}

TEST_F(CreditsScenarioTest, OneScreenIsTheCanvasHeightAtEveryResolutionAndDensity) {
    struct Case {
        const char* Why;
        int Width, Height;
        float Dpi;
        float CanvasHeight;   // screen pixels over the density's scale
    };
    for (const Case& c : {Case{"a plain window", 800, 600, 96.0f, 600.0f},
                          Case{"the same window on a display twice as dense", 1600, 1200, 192.0f, 600.0f},
                          Case{"a taller window", 1024, 900, 96.0f, 900.0f}}) {
        SCOPED_TRACE(c.Why);
        Screen::SetResolution(c.Width, c.Height);
        Screen::SetDpi(c.Dpi);
        Canvas& own = MakeCanvas("Credits Canvas");
        CreditsScenario& credits = Build(own, 0, [](CreditsScenario& c) {
            NoWaits(c);
            c.ScrollSpeed = 0;   // held where the cards left it
        });
        world.Step(3);
        ASSERT_TRUE(credits.FadeGroupEnded());
        EXPECT_FLOAT_EQ(credits.ScreenSize().y, c.CanvasHeight);
        EXPECT_FLOAT_EQ(ending->SizeDelta.y, c.CanvasHeight) << "the ending page is one screen high";
        // The text's top waits exactly at the view's bottom edge: in view, but not yet seen.
        EXPECT_NEAR(content->GetCanvasRect().YMax(), view->GetCanvasRect().YMin(), 1e-3f);
        EXPECT_FLOAT_EQ(Height(), Body + c.CanvasHeight) << "the made-by page is gone, the body and ending stay";
        own.GetGameObject().SetActive(false);
    }
}

TEST_F(CreditsScenarioTest, ADragPausesTheScrollUntilTwoSecondsAfterItEnds) {
    CreditsScenario& credits = Build(*canvas, 0, &NoWaits);
    world.Step(3);
    world.StepSeconds(1.0f);
    ASSERT_GT(Y(), -600.0f);
    Drag({400, 300}, 60, true);
    EXPECT_TRUE(credits.Dragging());
    const float held = Y();
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Y(), held) << "no scroll while the finger is down";
    StepWith(InputEvent::MouseRelease(MouseButton::Left));
    const double released = Time::GameTimeExact();
    EXPECT_FALSE(credits.Dragging());
    StepTo(released + 1.9);
    EXPECT_FLOAT_EQ(Y(), held) << "still resting";
    StepTo(released + 2.5);
    EXPECT_GT(Y(), held + 100.0f * 0.3f) << "moving again";
}

TEST_F(CreditsScenarioTest, ADragStopsOneScreenBelowTheStartAndAtTheTextsEnd) {
    Build(*canvas, 0, [](CreditsScenario& c) {
        NoWaits(c);
        c.ScrollSpeed = 0;   // only the drags move it
    });
    world.Step(3);
    Drag({400, 300}, -150);
    EXPECT_FLOAT_EQ(Y(), -600.0f) << "dragged down from its start: held one screen below";
    for (int i = 0; i < 8; ++i) Drag({400, 100}, 300);
    EXPECT_FLOAT_EQ(Y(), Height()) << "dragged up past its end: held at its height";
}

TEST_F(CreditsScenarioTest, TheEndLeadsBackToTheStartSceneOnceAfterItsDelay) {
    CreditsScenario& credits = Build(*canvas, 0, &NoWaits);
    world.Step(3);
    // From one screen below (-600) to the text's height (400 + 600): 1600 units at 100 a second, 16 s.
    world.StepSeconds(15.8f);
    EXPECT_FALSE(credits.ScenarioEnded());
    world.StepSeconds(0.4f);
    ASSERT_TRUE(credits.ScenarioEnded());
    credits.EndScenario();
    EXPECT_FALSE(view->GetGameObject().GetComponent<OpacityGroup>()->Interactable);
    EXPECT_TRUE(loads.empty()) << "ScenarioEndDelay first";
    world.StepSeconds(2.5f);
    EXPECT_EQ(loads, (std::vector<std::string>{"_StartMenu"}));
}

TEST_F(CreditsScenarioTest, SkippingGoesBackAtOnce) {
    CreditsScenario& credits = Build(*canvas, 3);
    world.Step(30);
    credits.EndScenarioImmediately();
    world.Step();
    EXPECT_EQ(loads, (std::vector<std::string>{"_StartMenu"}));
}
