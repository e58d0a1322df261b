// The touch bridge: the joystick cut to four directions, arrows and buttons passed to the input manager, swipes
// turning the camera and taps pressing interact (not over the refused areas), the hide-controls sequence and the
// level-complete notices.

#include "game/input/GETouchInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/GameEvent.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::GETouchInput;
using GameEngine::InputManager;
using GameEngine::MovementControls;
using GameEngine::MovementControlsPosition;
using platform::InputEvent;
using platform::LogCapture;
using platform::LogLevel;
using platform::Vector2;
using platform::Vector3;
using tesmora::test::RecordingGUIManager;
using ButtonStates = GameEngine::IMInput::ButtonStates;
using Direction = GameEngine::MovementAxisButton;

// Tests feed the bridge either by calling its methods or by sending touches through StepWith, then
// read the outcome from the input manager's movement and button states.
class GETouchInputTest : public tesmora::test::InputManagerTest {
protected:
    void SetUp() override {
        // The manager is made before the bridge, so it already exists when the bridge is created
        // and enabled.
        Manager = &MakeTouchManager();
        Bridge = &world->CreateWith<GETouchInput>("Touch Controls");
    }

    // A refused area on an overlay canvas: screen pixels (0, 0) to (200, 100).
    platform::RectTransform& BottomLeftArea() {
        // The area gets its own canvas as parent. With both anchors and the pivot at the parent's
        // lower left corner, SizeDelta is the plain size, which gives the rectangle from (0, 0) to
        // (200, 100).
        platform::GameObject& canvas = world->Create("Menu Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::GameObject& area = world->Create("Menu");
        area.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto& rect = area.AddComponent<platform::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
        rect.SizeDelta = Vector2(200, 100);
        return rect;
    }

    // Both objects are created in the test world and only pointed to from here, so the fixture
    // doesn't delete them.
    InputManager* Manager = nullptr;
    GETouchInput* Bridge = nullptr;
};

TEST_F(GETouchInputTest, TheJoystickGivesFourDirectionsOutsideItsDeadZone) {
    struct Case {
        Vector2 stick;
        Vector3 movement;
    };
    // In the row (-0.9, 0.3) the y value has also reached the threshold, yet it is dropped: one
    // axis survives at most, so a diagonal never comes out.
    const Case cases[] = {
        {{0.25f, 0.2f}, {0, 0, 0}},     // both axes below 0.3: nothing
        {{0.5f, -0.5f}, {0, 0, -1}},    // a tie goes to the vertical axis
        {{-0.9f, 0.3f}, {-1, 0, 0}},    // the dominant axis wins, as a whole step
        {{0.3f, 0.0f}, {1, 0, 0}},      // the threshold itself is outside the dead zone
        {{0.1f, 0.8f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Bridge->SetMovement(c.stick);
        // The movement is read after a frame has run. The stick's y arrives as z, because the
        // movement lies in the ground plane.
        Step();
        const Vector3 m = Manager->PrimaryMovement();
        EXPECT_FLOAT_EQ(m.x, c.movement.x) << c.stick.x << "," << c.stick.y;
        EXPECT_FLOAT_EQ(m.z, c.movement.z) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(GETouchInputTest, ArrowsAndButtonsReachTheInputManager) {
    Bridge->AxisLeftDown();
    Bridge->AxisUpDown();
    // Left is already held and is pressed again: it moves to the end of the order and isn't listed
    // twice, so Left, Up, Left gives Up, Left.
    Bridge->AxisLeftDown();
    EXPECT_EQ(Manager->MovementButtonDownOrder(), (std::vector<Direction>{Direction::Up, Direction::Left}));
    Bridge->AxisUpUp();
    Bridge->AxisLeftUp();
    Bridge->AxisRightUp();   // a release of an arrow not held changes nothing
    EXPECT_TRUE(Manager->MovementButtonDownOrder().empty());

    // Unlike SetMovement, these two calls set one axis each with no choice of a dominant one, so x
    // = 1 and z = -1 hold together.
    Bridge->SetHorizontalMovement(1);
    Bridge->SetVerticalMovement(-1);
    Bridge->PauseButtonDown();
    Bridge->InteractButtonPressed();
    // An Up call with no Down before it still shows as ButtonUp, and the opposite rotation stays
    // Off.
    Bridge->RotateCameraRightUp();
    Step();
    EXPECT_FLOAT_EQ(Manager->PrimaryMovement().x, 1.0f);
    EXPECT_FLOAT_EQ(Manager->PrimaryMovement().z, -1.0f);
    EXPECT_EQ(Seen(*Manager, Pause), ButtonStates::ButtonDown);
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::ButtonPressed);
    EXPECT_EQ(Seen(*Manager, RotateRight), ButtonStates::ButtonUp);
    EXPECT_EQ(Seen(*Manager, RotateLeft), ButtonStates::Off);
}

TEST_F(GETouchInputTest, ASwipeTurnsTheCameraAgainstTheFinger) {
    // The swipe is recognised in the frame of the move, which is the frame the bridge presses the button in.
    StepWith(InputEvent::TouchBegin(1, {400, 300}));
    // The finger travels +60 in x, and the button pressed is RotateLeft, the opposite side.
    StepWith(InputEvent::TouchMove(1, {460, 290}));   // the finger moves right
    EXPECT_EQ(Seen(*Manager, RotateLeft), ButtonStates::ButtonDown);
    EXPECT_EQ(Seen(*Manager, RotateRight), ButtonStates::Off);
    StepWith(InputEvent::TouchEnd(1, {460, 290}));
    EXPECT_EQ(Seen(*Manager, RotateLeft), ButtonStates::ButtonPressed) << "a swipe never lets go of its button";

    StepWith(InputEvent::TouchBegin(2, {400, 300}));
    // The travel is -20 in x and -100 in y. The negative x alone selects RotateRight, however
    // small it is beside y.
    StepWith(InputEvent::TouchMove(2, {380, 200}));   // mostly down, a little left: x decides, not the direction
    EXPECT_EQ(Seen(*Manager, RotateRight), ButtonStates::ButtonDown);
    // Still held from the first swipe: turning the other way doesn't release the earlier button.
    EXPECT_EQ(Seen(*Manager, RotateLeft), ButtonStates::ButtonPressed);
}

TEST_F(GETouchInputTest, ATapPressesInteract) {
    StepWith(InputEvent::TouchBegin(1, {640, 360}));
    // Moving 2 pixels across and 1 up still counts as a tap. It is recognised when the finger
    // lifts, so ButtonDown is seen in this frame and turns to ButtonPressed in the next.
    StepWith(InputEvent::TouchEnd(1, {642, 361}));
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::ButtonDown);
    Step();
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::ButtonPressed);
}

TEST_F(GETouchInputTest, GesturesOverARefusedAreaAreDroppedWithOneLine) {
    platform::RectTransform& area = BottomLeftArea();
    // The bridge is given a pointer to the area, so the area has to stay alive as long as it is
    // listed. Below it is switched off but never taken out of the list.
    Bridge->InterruptedTouchAreas.push_back(&area);
    LogCapture log;
    StepWith(InputEvent::TouchBegin(1, {50, 50}));
    StepWith(InputEvent::TouchEnd(1, {51, 50}));
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::Off);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "TOUCH NOT ALLOWED!"));

    // A swipe that only begins inside is refused too: either end counts.
    StepWith(InputEvent::TouchBegin(2, {150, 50}));
    // The swipe starts inside at (150, 50) and ends outside at (400, 50). Accepted, this move to
    // the right would have pressed RotateLeft.
    StepWith(InputEvent::TouchMove(2, {400, 50}));
    EXPECT_EQ(Seen(*Manager, RotateLeft), ButtonStates::Off);
    StepWith(InputEvent::TouchEnd(2, {400, 50}));

    // Outside the area, and with the area's object switched off, touches count again.
    StepWith(InputEvent::TouchBegin(3, {500, 500}));
    StepWith(InputEvent::TouchEnd(3, {500, 500}));
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::ButtonDown);
    area.GetGameObject().SetActive(false);
    StepWith(InputEvent::TouchBegin(4, {50, 50}));
    StepWith(InputEvent::TouchEnd(4, {50, 50}));
    // ButtonDown proves that this tap was accepted: the previous tap's state has moved on to
    // ButtonPressed by now, so a refused tap would show that instead.
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::ButtonDown);
    // One line for the refused tap and one for the refused swipe. Accepted gestures log nothing at
    // this level, and lifting the finger after the refused swipe adds no second line.
    EXPECT_EQ(log.Count(LogLevel::Info), 2);
}

TEST_F(GETouchInputTest, ADisabledBridgeHearsNoGestures) {
    // The count is taken first because others may listen too, so just the drop by one is checked.
    // The same number serves for OnSwipe, which relies on both events having equally many
    // listeners here.
    const int listening = InputManager::OnTap.ListenerCount();
    Bridge->SetEnabled(false);
    EXPECT_EQ(InputManager::OnTap.ListenerCount(), listening - 1);
    EXPECT_EQ(InputManager::OnSwipe.ListenerCount(), listening - 1);
    StepWith(InputEvent::TouchBegin(1, {640, 360}));
    StepWith(InputEvent::TouchEnd(1, {640, 360}));
    // The tap itself is sent as well, to show that nothing reaches the manager by another way once
    // the bridge is off.
    EXPECT_EQ(Seen(*Manager, Interact), ButtonStates::Off);
}

TEST_F(GETouchInputTest, AWorldSpaceAreaIsSeenThroughTheCamera) {
    // A 4 x 2 world-space canvas at the origin, seen from 10 units in front by a camera looking along +z.
    platform::GameObject& eye = world->Create("Eye");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.SetAspect(16.0f / 9.0f);
    platform::GameObject& board = world->Create("Board");
    // In world space the rectangle's size is in world units, so it must be projected by a camera
    // before a screen point can be compared with it.
    board.AddComponent<platform::Canvas>().RenderMode = platform::CanvasRenderMode::WorldSpace;
    auto& rect = board.AddComponent<platform::RectTransform>();
    rect.SizeDelta = Vector2(4, 2);
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // The board is 4 wide and centred on the origin, so its right edge is at x = 2 and a point at
    // x = 3 lies beside it.
    const Vector3 offBoard = camera.WorldToScreenPoint({3, 0, 0});
    EXPECT_TRUE(GETouchInput::RectangleContainsScreenPoint(rect, {centre.x, centre.y}, &camera));
    EXPECT_FALSE(GETouchInput::RectangleContainsScreenPoint(rect, {offBoard.x, offBoard.y}, &camera));
    EXPECT_FALSE(GETouchInput::RectangleContainsScreenPoint(rect, {centre.x, centre.y}, nullptr))
        << "without a camera a world-space area covers no screen point";
}

TEST_F(GETouchInputTest, HidingTheControlsShowsTheMixedArrowsFiveSecondsLater) {
    // The cast is unchecked and relies on the fixture having installed the recording GUI manager.
    // The next line catches the case of no manager at all.
    auto* gui = static_cast<RecordingGUIManager*>(GameEngine::GUIManager::TryGetInstance());
    ASSERT_NE(gui, nullptr);
    // Drops calls made during set-up, so the sizes below count what HideUI causes.
    gui->Calls.clear();
    Bridge->HideUI();
    using Call = RecordingGUIManager::Call;
    ASSERT_EQ(gui->Calls.size(), 1u);
    EXPECT_EQ(gui->Calls[0], (Call{false, MovementControls::Joystick, MovementControlsPosition::Mixed}));
    // The wait is bracketed, 4.9 seconds and then 5.1 in total, so the check doesn't depend on
    // which exact frame the five seconds end in.
    world->StepSeconds(4.9f);
    EXPECT_EQ(gui->Calls.size(), 1u);
    world->StepSeconds(0.2f);
    ASSERT_EQ(gui->Calls.size(), 2u);
    EXPECT_EQ(gui->Calls[1], (Call{true, MovementControls::Arrows, MovementControlsPosition::Mixed}));
}

TEST_F(GETouchInputTest, TheControlsShownAgainLeaveNothingSelected) {
    auto& events = world->CreateWith<platform::EventSystem>("EventSystem");
    platform::GameObject& selected = world->Create("A Control");
    events.SetSelectedGameObject(&selected);
    Bridge->HideUI();
    // At five seconds the selection is still expected to be there, so the clearing must not come
    // before the controls are shown.
    world->StepSeconds(5.0f);
    EXPECT_EQ(events.SelectedGameObject(), &selected) << "kept while the controls are hidden";
    world->StepSeconds(0.1f);   // shown, then a frame later the selection is cleared
    EXPECT_EQ(events.SelectedGameObject(), nullptr);
}

// Both kinds of notice go into one list, which is what lets a test check the order between them.
class NoticeRecorder : public GameEngine::EventListener<GameEngine::EngineEvent>,
                       public GameEngine::EventListener<GameEngine::GameEvent> {
public:
    NoticeRecorder() {
        // The event type must be spelled out, because the recorder is a listener of both kinds and
        // each registration is separate.
        GameEngine::EventManager::AddListener<GameEngine::EngineEvent>(*this);
        GameEngine::EventManager::AddListener<GameEngine::GameEvent>(*this);
    }
    ~NoticeRecorder() override {
        GameEngine::EventManager::RemoveListener<GameEngine::EngineEvent>(*this);
        GameEngine::EventManager::RemoveListener<GameEngine::GameEvent>(*this);
    }
    void OnKelEvent(GameEngine::EngineEvent e) override {
        // The enum value is written as a number, and the test builds its expected text in the same
        // way, so the two must keep the same format.
        Heard.push_back("engine " + std::to_string(static_cast<int>(e.EventType)));
    }
    void OnKelEvent(GameEngine::GameEvent e) override { Heard.push_back("game " + e.EventName); }
    std::vector<std::string> Heard;
};

TEST_F(GETouchInputTest, GoingToTheNextLevelAnnouncesTheCompletionThenASave) {
    NoticeRecorder notices;
    Bridge->GoToLevel();
    const std::string complete = "engine " + std::to_string(static_cast<int>(GameEngine::EngineEventTypes::LevelComplete));
    // An exact match: the save has to follow the completion, and a further engine or game event
    // during the call would fail the test too.
    EXPECT_EQ(notices.Heard, (std::vector<std::string>{complete, "game Save"}));
}

// A plain TEST with its own world, because the fixture's SetUp would create the input manager that
// this case has to do without.
TEST(GETouchInputAlone, WithoutAnInputManagerEveryBridgeCallIsHarmless) {
    tesmora::test::TestWorld world;
    GETouchInput& bridge = world.CreateWith<GETouchInput>("Touch Controls");
    bridge.AxisUpDown();
    bridge.AxisUpUp();
    bridge.InteractButtonDown();
    bridge.SetMovement({1, 0});
    bridge.SetHorizontalMovement(1);
    // A frame is run as well, so the bridge's own update is covered and not just the direct calls.
    world.Step();
    // Confirms that none of the calls created a manager on demand, which would have made the test
    // pass for the wrong reason.
    EXPECT_FALSE(InputManager::InstanceExists());
}

}  // namespace
