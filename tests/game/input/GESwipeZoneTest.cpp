// The swipe zone (angle, direction, swipe or press by length, the swipe on the bus), the arrow of the on-screen
// pad (its value while held, 0 and the release when let go) and the overlay switch (detection and forced modes).

#include "game/input/GESwipeZone.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/input/GETouchAxis.h"
#include "game/input/GETouchControls.h"
#include "tests/game/input/TouchControlScene.h"

namespace {

using GameEngine::GESwipeEvent;
using GameEngine::GESwipeZone;
using GameEngine::GETouchAxis;
using GameEngine::GETouchControls;
using Swipe = GameEngine::GEPossibleSwipeDirections;
using platform::Vector2;
using tesmora::test::Counter;

class GESwipeZoneTest : public tesmora::test::TouchControlTest {};

// Keeps every swipe the bus carries while it lives.
class SwipeRecorder : public GameEngine::EventListener<GESwipeEvent> {
public:
    // The bus is given the recorder itself, so registration is tied to its lifetime: the
    // destructor must take it off again before the object goes.
    SwipeRecorder() { GameEngine::EventManager::AddListener<GESwipeEvent>(*this); }
    ~SwipeRecorder() override { GameEngine::EventManager::RemoveListener<GESwipeEvent>(*this); }
    // Stores a copy of the event, so entries can still be read after the publishing call has
    // returned.
    void OnKelEvent(GESwipeEvent e) override { Heard.push_back(e); }
    std::vector<GESwipeEvent> Heard;
};

TEST_F(GESwipeZoneTest, AReleaseFarEnoughIsASwipeWithItsAngleAndOneCloseEnoughIsAPress) {
    struct Case {
        Vector2 to;
        bool swipe;
        float angle;
        Swipe direction;
        bool press;
    };
    // All gestures start at (100, 100). The row ending at (40, 100) travels 60 pixels, over the
    // swipe length of 50, and points left, hence 180 degrees. The row ending at (105, 100) travels
    // 5 pixels and is a press. Angle and direction are fillers in the rows that are no swipe.
    const Case cases[] = {
        {{100, 200}, true, 90, Swipe::Up, false},     // straight up: 90 degrees counter-clockwise from the right
        {{40, 100}, true, 180, Swipe::Left, false},
        {{100, 40}, true, 270, Swipe::Down, false},
        {{200, 110}, true, 5.71f, Swipe::Right, false},   // atan(10 / 100)
        {{130, 100}, false, 0, Swipe::Right, false},  // 30 pixels: neither a swipe (over 50) nor a press (under 10)
        {{105, 100}, false, 0, Swipe::Right, true},
    };
    GESwipeZone& zone = MakeControl<GESwipeZone>("Zone", {0, 0, 800, 600});
    std::vector<GESwipeEvent> swipes;
    // A swipe leaves the zone by two ways, its own callback and the event bus, and the test
    // records them separately to check that both carry it.
    zone.ZoneSwiped.AddListener([&](const GESwipeEvent& e) { swipes.push_back(e); });
    Counter presses;
    presses.Listen(zone.ZonePressed);
    SwipeRecorder bus;
    std::vector<GESwipeEvent>& published = bus.Heard;
    for (const Case& c : cases) {
        // The zone and the recorders live through the whole table, so what the previous row left
        // must be cleared before the next gesture.
        swipes.clear();
        published.clear();
        presses.Count = 0;
        // The pointer handlers are called directly, so the result depends on the two points alone
        // and not on how fingers are routed to controls.
        zone.OnPointerDown(At({100, 100}));
        zone.OnPointerUp(At(c.to));
        // Fatal because swipes[0] and published[0] are read below, and a wrong size would index an
        // empty vector.
        ASSERT_EQ(swipes.size(), c.swipe ? 1u : 0u) << c.to.x << "," << c.to.y;
        ASSERT_EQ(published.size(), swipes.size());
        EXPECT_EQ(presses.Count, c.press ? 1 : 0);
        if (!c.swipe) continue;
        // The tolerance is needed for the slanted row: atan(10 / 100) is about 5.7106 degrees, and
        // the table holds 5.71.
        EXPECT_NEAR(swipes[0].SwipeAngle, c.angle, 0.01f);
        EXPECT_EQ(swipes[0].SwipeDirection, c.direction);
        EXPECT_EQ(swipes[0].SwipeOrigin, Vector2(100, 100));
        EXPECT_EQ(published[0].SwipeDestination, c.to);
    }
}

TEST_F(GESwipeZoneTest, AnglesTurnIntoDirectionsAtTheDiagonals) {
    // Each quarter includes its lower diagonal and excludes its upper one: 45 is already Up while
    // 44.9 is still Right. Right wraps round zero, so it takes 315 and above as well as everything
    // below 45.
    const std::pair<float, Swipe> cases[] = {{0, Swipe::Right},   {44.9f, Swipe::Right}, {45, Swipe::Up},
                                             {134.9f, Swipe::Up}, {135, Swipe::Left},    {225, Swipe::Down},
                                             {314.9f, Swipe::Down}, {315, Swipe::Right}};
    for (const auto& [angle, direction] : cases) EXPECT_EQ(GESwipeZone::AngleToSwipeDirection(angle), direction) << angle;
}

TEST_F(GESwipeZoneTest, AnArrowSendsItsValueWhileHeldThenZeroAndItsRelease) {
    // The arrow is called Right but sends -1, which shows that the value comes from AxisValue and
    // not from the name.
    GETouchAxis& arrow = MakeControl<GETouchAxis>("Right", {100, 100, 100, 100}, [](GETouchAxis& a) {
        a.AxisValue = -1.0f;
        a.PressedOpacity = 0.3f;
    });
    std::vector<float> sent;
    arrow.AxisPressed.AddListener([&](float v) { sent.push_back(v); });
    Counter first, released;
    first.Listen(arrow.AxisPressedFirstTime);
    released.Listen(arrow.AxisReleased);
    FingerDown(0, {150, 150});
    EXPECT_EQ(first.Count, 1);
    EXPECT_FLOAT_EQ(arrow.GetComponent<platform::OpacityGroup>()->Alpha, 0.3f);
    world.Step(2);
    // The arrow spans x from 100 to 200, so 350 is well outside it although the finger is still on
    // the screen.
    FingerMove(0, {350, 150});   // slides off: a release
    // Comparing the whole list also fixes the order and the count: the value repeats while held,
    // and a single 0 ends it.
    EXPECT_EQ(sent, (std::vector<float>{-1, -1, 0}));
    EXPECT_EQ(released.Count, 1);
    EXPECT_FLOAT_EQ(arrow.GetComponent<platform::OpacityGroup>()->Alpha, 1.0f);
}

TEST_F(GESwipeZoneTest, TheOverlaySwitchFollowsDetectionUnlessForced) {
    using Mode = GETouchControls::InputForcedMode;
    struct Case {
        bool detect;
        Mode forced;
        bool mobile;
    };
    // The first two rows have no forced mode and follow the detection flag. The last two set the
    // flag against the forced mode, so they pass only if the forced mode wins.
    const Case cases[] = {{true, Mode::None, true},     {false, Mode::None, false}, {false, Mode::Mobile, true},
                          {true, Mode::Desktop, false}};
    for (const Case& c : cases) {
        GETouchControls* controls = nullptr;
        platform::OpacityGroup* group = nullptr;
        {
            // Detection and mode are set while the creation batch is open, and the frame is
            // stepped after the inner block has closed it. The two pointers are declared outside
            // the block because the checks need them afterwards.
            platform::Engine::CreationBatch batch(world.Engine());
            platform::GameObject& overlay = world.Create("Overlay");
            group = &overlay.AddComponent<platform::OpacityGroup>();
            // A starting opacity other than 0 or 1 shows that the mobile case keeps the existing
            // value and doesn't just set full opacity.
            group->Alpha = 0.7f;
            controls = &overlay.AddComponent<GETouchControls>();
            controls->AutoMobileDetection = c.detect;
            controls->ForcedMode = c.forced;
        }
        world.Step();
        EXPECT_EQ(controls->IsMobile(), c.mobile);
        // On desktop the overlay is switched off, not destroyed, so its group can still be read
        // here.
        EXPECT_EQ(group->GetGameObject().ActiveSelf(), c.mobile);
        EXPECT_FLOAT_EQ(group->Alpha, c.mobile ? 0.7f : 0.0f);
    }
}

}  // namespace
