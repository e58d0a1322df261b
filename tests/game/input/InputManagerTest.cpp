// The input manager: buttons seen as ButtonDown for exactly one frame, desktop movement through the action maps
// and the camera-relative mapping, the arrows scheme, control mode detection, swipes and taps, and what happens
// with actions or a service that are missing.

#include "game/input/InputManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/InputPlayer.h"
#include "platform/input/KeyCode.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/storage/AppData.h"
#include "tests/game/input/InputTestScene.h"

namespace {

using GameEngine::InputManager;
using GameEngine::InputSwipeData;
using GameEngine::InputTapData;
using GameEngine::MovementControls;
using GameEngine::MovementControlsPosition;
using platform::InputEvent;
using platform::KeyCode;
using platform::LogCapture;
using platform::LogLevel;
using platform::Vector2;
using platform::Vector3;
using tesmora::test::InputManagerTest;
using tesmora::test::RecordingGUIManager;
using ButtonStates = GameEngine::IMInput::ButtonStates;
using Direction = GameEngine::MovementAxisButton;

// Checks each axis on its own with a tolerance of a few float steps, so a failure names the axis
// that is off. The checks are not fatal: the rest of a test, or of a table of cases, still runs.
// It reads the movement as the last frame left it, so a frame has to run between an input and this
// call.
void ExpectMovement(const InputManager& m, Vector3 expected, const std::string& what = {}) {
    const Vector3 actual = m.PrimaryMovement();
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

TEST_F(InputManagerTest, ButtonsAreNamedAfterThePlayerAndListedInOrder) {
    // The callback sets the fields before the manager names its buttons, which is how the player's
    // name gets into the ids below.
    InputManager& m = MakeManager([](InputManager& im) { im.PlayerID = "Player1"; });
    // Fatal on a wrong size, because the lines below index the list without a check.
    ASSERT_EQ(m.ButtonList().size(), 4u);
    // Compares pointers: the list holds the very buttons the accessors return, not copies.
    EXPECT_EQ(m.ButtonList()[0], m.PauseButton());
    EXPECT_EQ(m.ButtonList()[1], m.InteractButton());
    EXPECT_EQ(m.ButtonList()[2], m.RotateCameraLeftButton());
    EXPECT_EQ(m.ButtonList()[3], m.RotateCameraRightButton());
    EXPECT_EQ(m.PauseButton()->ButtonID, "Player1_Pause");
    EXPECT_EQ(m.InteractButton()->ButtonID, "Player1_Interact");
    EXPECT_EQ(m.RotateCameraLeftButton()->ButtonID, "Player1_RotateCameraLeft");
    EXPECT_EQ(m.RotateCameraRightButton()->ButtonID, "Player1_RotateCameraRight");
    for (const auto* b : m.ButtonList()) {
        EXPECT_EQ(b->State.CurrentState(), ButtonStates::Off);
        EXPECT_FALSE(b->State.TriggerEvents()) << "buttons change every frame; the bus hears none of it";
    }
}

// A button is read in two ways here. Seen gives the state as it was during the frame, CurrentState
// gives it after the end-of-frame step has moved it on. A press shows as ButtonDown through the
// first and as ButtonPressed through the second.
TEST_F(InputManagerTest, AKeyPressIsButtonDownInExactlyOneFrame) {
    InputManager& m = MakeManager();
    // Without this the test could pass on the fallback to the engine's named axes, which also turn
    // a key into Interact.
    ASSERT_TRUE(m.UsesActionMaps());
    std::vector<ButtonStates> seen;
    // One event for five frames: the key counts as held until its release arrives, so the hold
    // needs no repeated events.
    Feed(InputEvent::KeyPress(KeyCode::Space));
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        seen.push_back(Seen(m, Interact));
    }
    // The release is fed after the fifth frame, so the sixth entry is ButtonUp and the last two
    // are Off, eight in all.
    Feed(InputEvent::KeyRelease(KeyCode::Space));
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        seen.push_back(Seen(m, Interact));
    }
    const std::vector<ButtonStates> expected = {
        ButtonStates::ButtonDown,    ButtonStates::ButtonPressed, ButtonStates::ButtonPressed,
        ButtonStates::ButtonPressed, ButtonStates::ButtonPressed, ButtonStates::ButtonUp,
        ButtonStates::Off,           ButtonStates::Off};
    EXPECT_EQ(seen, expected);
    // After the end-of-frame step the press is already a hold: nothing later in the frame sees it again.
    Press(KeyCode::Enter);
    EXPECT_EQ(Seen(m, Interact), ButtonStates::ButtonDown);
    EXPECT_EQ(m.InteractButton()->State.CurrentState(), ButtonStates::ButtonPressed);
}

// A key let go one frame after its press still gives ButtonUp. This differs from
// ProcessAxisValueAsButton, where a release straight from ButtonDown gives Off.
TEST_F(InputManagerTest, APressOfASingleFrameGoesDownThenUp) {
    InputManager& m = MakeManager();
    Press(KeyCode::Q);
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::ButtonDown);
    Release(KeyCode::Q);
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::ButtonUp);
    Step();
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::Off);
    // The neighbouring rotate button has its own key and must not move along with this one.
    EXPECT_EQ(Seen(m, RotateRight), ButtonStates::Off);
}

TEST_F(InputManagerTest, ADownTriggerWithoutReleaseRestsInPressedUntilTheNextDown) {
    // A swipe presses a button and never lets go.
    InputManager& m = MakeManager();
    // Triggered between frames, as a caller outside the key reading would do it; the next frame is
    // the one that sees ButtonDown.
    m.RotateCameraLeftButton()->TriggerButtonDown();
    Step();
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::ButtonDown);
    Step(10);
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::ButtonPressed);
    // The button is still in ButtonPressed here, with no ButtonUp in between. A new down trigger
    // must restart it at ButtonDown, or a second swipe the same way would go unnoticed.
    m.RotateCameraLeftButton()->TriggerButtonDown();
    Step();
    EXPECT_EQ(Seen(m, RotateLeft), ButtonStates::ButtonDown);
}

TEST_F(InputManagerTest, TheSystemPauseActionPressesPauseOnItsOwn) {
    InputManager& m = MakeManager();
    // Take Escape away from the player's own Pause: only the system player's pause is left on it.
    auto* keyboard = Mapping().GetPlayer(0)->GetControllerMap(platform::ControllerType::Keyboard, 0, "Default", "Player1");
    ASSERT_NE(keyboard, nullptr);
    // A count above zero proves that the player's own Pause was in this map before. If nothing had
    // been deleted, the checks below could pass through that binding and say nothing about the
    // system action.
    ASSERT_GT(keyboard->DeleteElementMapsWithAction(Mapping().GetAction("Pause")->Id), 0);
    Press(KeyCode::Escape);
    EXPECT_EQ(Seen(m, Pause), ButtonStates::ButtonDown);
    Release(KeyCode::Escape);
    EXPECT_EQ(Seen(m, Pause), ButtonStates::ButtonUp);
}

// ---------------------------------------------------------------------------------------------------------------
// Desktop movement and the camera

TEST_F(InputManagerTest, KeysMoveAlongTheirAxesRawOrSmoothed) {
    // Raw axes jump straight to -1, 0 or 1, so exact values can be expected one frame after a key
    // changes. Most movement tests switch smoothing off for this reason.
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    Press(KeyCode::D);
    ExpectMovement(m, {1, 0, 0}, "D");
    Press(KeyCode::W);
    ExpectMovement(m, {1, 0, 1}, "D and W: the joystick scheme keeps both axes");
    Release(KeyCode::D);
    Release(KeyCode::W);
    ExpectMovement(m, {0, 0, 0});

    // Set on the running manager: the field is read while frames run, so the change needs no
    // restart.
    m.SmoothMovement = true;
    Press(KeyCode::A);
    // Press has already run one frame, so this is the first step of the ramp and the value after
    // the next Step is the second.
    const float first = m.PrimaryMovement().x;
    Step();
    const float second = m.PrimaryMovement().x;
    // A smoothed axis ramps towards -1 over several frames rather than jumping there.
    EXPECT_LT(first, 0.0f);
    EXPECT_GT(first, -1.0f);
    EXPECT_LT(second, first);
}

// The mapping swaps and negates x and z by quarter turns and leaves y at 0. The first quarter
// turns (x, z) into (z, -x), so at 90 D goes from (1, 0) to (0, -1) and W from (0, 1) to (1, 0).
// The half turn gives (-x, -z), and the third quarter gives (-z, x), so W at 270 becomes (-1, 0).
TEST_F(InputManagerTest, TheCameraYawTurnsMovementToTheNearestQuarterTurn) {
    struct Case {
        float yaw;
        KeyCode key;
        Vector3 expected;
    };
    // D is (1, 0, 0), W is (0, 0, 1). The boundaries 45, 135, 225 and 315 belong to the quarter below them
    // (45 belongs to the first turned one).
    const Case cases[] = {
        {0, KeyCode::D, {1, 0, 0}},     {44, KeyCode::D, {1, 0, 0}},    {45, KeyCode::D, {0, 0, -1}},
        {90, KeyCode::D, {0, 0, -1}},   {90, KeyCode::W, {1, 0, 0}},    {135, KeyCode::D, {0, 0, -1}},
        {136, KeyCode::D, {-1, 0, 0}},  {180, KeyCode::D, {-1, 0, 0}},  {180, KeyCode::W, {0, 0, -1}},
        {225, KeyCode::D, {-1, 0, 0}},  {226, KeyCode::D, {0, 0, 1}},   {300, KeyCode::D, {0, 0, 1}},
        {270, KeyCode::W, {-1, 0, 0}},  {315, KeyCode::D, {0, 0, 1}},   {316, KeyCode::D, {1, 0, 0}},
        {-90, KeyCode::D, {0, 0, 1}},   // reported as -90, taken as 270
    };
    // One manager serves the whole table, so each case starts from the rotation the case before it
    // left behind.
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    for (const Case& c : cases) {
        const std::string what = "yaw " + std::to_string(c.yaw) + " key " + std::string(platform::KeyCodes::Name(c.key));
        m.SetCameraRotation({0, c.yaw, 0});
        Step();   // no movement: the rotation is taken over
        Press(c.key);
        ExpectMovement(m, c.expected, what);
        // The key must be up before the next case: while movement is held, a new rotation stays
        // pending and the next row would be measured with the old yaw.
        Release(c.key);
    }
}

// The manager keeps two rotations: the one the mapping uses and an optional newer one that waits.
// Swapping them in mid-move would turn the player aside while the same key is still held, so the
// newer one waits until movement has ended.
TEST_F(InputManagerTest, ACameraTurnWhileMovingIsTakenOnlyOnceMovementIsReleased) {
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    Press(KeyCode::D);
    m.SetCameraRotation({0, 90, 0});
    Step(5);
    ExpectMovement(m, {1, 0, 0}, "the old mapping holds while D is held");
    ASSERT_TRUE(m.NewCameraRotation().has_value());
    EXPECT_FLOAT_EQ(m.CurrentCameraRotation().y, 0.0f);
    // With raw axes the movement is zero in the frame of the release, so that same frame takes the
    // pending rotation and empties the optional.
    Release(KeyCode::D);
    EXPECT_FALSE(m.NewCameraRotation().has_value());
    EXPECT_FLOAT_EQ(m.CurrentCameraRotation().y, 90.0f);
    Press(KeyCode::D);
    ExpectMovement(m, {0, 0, -1});
}

TEST_F(InputManagerTest, ASmoothedReleaseTakesTheTurnOnceTheAxisFallsWithinATenth) {
    InputManager& m = MakeManager();   // smoothed axes fall back at 3 per second
    Feed(InputEvent::KeyPress(KeyCode::D));
    // Half a second of holding lets the smoothed axis reach 1, the value the frame count below
    // starts from.
    Step(30);
    // Set while D is still held, so the turn has to stay pending through the whole fall of the
    // axis.
    m.SetCameraRotation({0, 180, 0});
    Feed(InputEvent::KeyRelease(KeyCode::D));
    int framesToTake = 0;
    // The limit of 60 frames ends the loop if the turn is never taken; the checks after it then
    // fail instead of the test hanging.
    while (m.NewCameraRotation() && framesToTake < 60) {
        Step();
        ++framesToTake;
        // Asked again after the step, because the turn may have been taken in that very frame.
        // While it is still pending, the movement must be above the release limit, which ties the
        // wait to the axis value and not to a timer.
        if (m.NewCameraRotation()) {
            EXPECT_GT(std::fabs(m.PrimaryMovement().x), InputManager::ReleasedMovement);
        }
    }
    // From 1 at 3 per second the axis needs 0.3 s (18 frames) to come within 0.1: more than one frame, not more
    // than the full fall of 20 frames.
    EXPECT_GT(framesToTake, 1);
    EXPECT_LE(framesToTake, 20);
    EXPECT_FLOAT_EQ(m.CurrentCameraRotation().y, 180.0f);
}

TEST_F(InputManagerTest, WithoutWaitingForReleaseTheTurnIsTakenAtOnce) {
    InputManager& m = MakeManager([](InputManager& im) {
        im.SmoothMovement = false;
        // With the wait switched off, the next frame uses the new yaw even though D is still down:
        // (1, 0, 0) at 180 becomes (-1, 0, 0).
        im.ApplyCameraRotationToInputAfterRelease = false;
    });
    Press(KeyCode::D);
    m.SetCameraRotation({0, 180, 0});
    Step();
    ExpectMovement(m, {-1, 0, 0});
}

// 360 is added to a negative angle: -10 becomes 350 and -90 becomes 270, while 30 stays as it is.
// The test runs no frame after the call, so the pending rotation already holds the converted
// angles.
TEST_F(InputManagerTest, NegativeCameraAnglesAreTakenRoundToPositive) {
    InputManager& m = MakeManager();
    m.SetCameraRotation({-10, -90, 30});
    ASSERT_TRUE(m.NewCameraRotation().has_value());
    EXPECT_FLOAT_EQ(m.NewCameraRotation()->x, 350.0f);
    EXPECT_FLOAT_EQ(m.NewCameraRotation()->y, 270.0f);
    EXPECT_FLOAT_EQ(m.NewCameraRotation()->z, 30.0f);
}

// On desktop a key press is appended even if its direction is already listed, unlike on-screen
// arrows, where a second press moves the one entry to the end. Code that reads this list must
// expect duplicates.
TEST_F(InputManagerTest, TheDesktopDirectionOrderAppendsWithoutRemovingAnEarlierCopy) {
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    m.AddButtonDownOrder(Direction::Right);   // an on-screen arrow left held
    Press(KeyCode::D);
    EXPECT_EQ(m.MovementButtonDownOrder(), (std::vector<Direction>{Direction::Right, Direction::Right}));
    Press(KeyCode::W);
    EXPECT_EQ(m.MovementButtonDownOrder(), (std::vector<Direction>{Direction::Right, Direction::Right, Direction::Up}));
    // Each release takes out one entry: D removes one of the two Rights and W removes Up, which
    // leaves the arrow's own Right in place. Removing every copy would drop a direction that is
    // still held.
    Release(KeyCode::D);
    Release(KeyCode::W);
    EXPECT_EQ(m.MovementButtonDownOrder(), std::vector<Direction>{Direction::Right});
}

// The last entry of the direction order decides which axis counts. A then W gives Left, Up, so
// only z is kept; letting go of W makes Left the last entry again, although A was not pressed
// anew.
TEST_F(InputManagerTest, TheArrowsSchemeOnDesktopFollowsTheNewestKey) {
    InputManager& m = MakeManager([](InputManager& im) {
        im.SmoothMovement = false;
        im.MovementControl = MovementControls::Arrows;
    });
    Press(KeyCode::A);
    Press(KeyCode::W);
    ExpectMovement(m, {0, 0, 1}, "W came last");
    Release(KeyCode::W);
    ExpectMovement(m, {-1, 0, 0}, "back to A");
    Release(KeyCode::A);
    ExpectMovement(m, {0, 0, 0});
}

TEST_F(InputManagerTest, SwitchedOffItReadsNothingAndIgnoresTouchMovement) {
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    // Cleared after the manager has started, so the flag works on a running manager and not just
    // as a setting read at the start.
    m.InputDetectionActive = false;
    Press(KeyCode::D);
    Press(KeyCode::Space);
    ExpectMovement(m, {0, 0, 0});
    EXPECT_EQ(Seen(m, Interact), ButtonStates::Off);
}

// ---------------------------------------------------------------------------------------------------------------
// Missing actions and a missing service

TEST_F(InputManagerTest, TheUndefinedShootActionIsNeverReadAndNeverReported) {
    // The capture has to exist before the manager is made, or messages logged while it starts
    // would be missed.
    LogCapture log;
    InputManager& m = MakeManager();
    ASSERT_TRUE(m.UsesActionMaps());
    ASSERT_EQ(Mapping().GetAction("Shoot"), nullptr) << "the game's table has no shooting";
    for (KeyCode key : {KeyCode::Space, KeyCode::D, KeyCode::Escape}) {
        Press(key);
        // Twenty frames of holding per key: an action looked up again each frame would fill the
        // log here.
        Step(20);
        Release(key);
    }
    EXPECT_EQ(m.ShootAxis(), ButtonStates::Off);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Text;
}

// A table with one game action, "Shoot" on the K key, and "Interact" left out.
const char* ShootingActions = R"({
    "categories": [{"id": 0, "name": "Default"}, {"id": 1, "name": "System"}],
    "layouts": {"Keyboard": [{"id": 0, "name": "Default"}, {"id": 1, "name": "Player1"}]},
    "players": [{"id": 0, "name": "Player1"}, {"id": 9999999, "name": "System"}],
    "actions": [{"id": 0, "name": "Horizontal", "type": "Axis", "category": "Default"},
                {"id": 1, "name": "Vertical", "type": "Axis", "category": "Default"},
                {"id": 2, "name": "SecondaryHorizontal", "type": "Axis", "category": "Default"},
                {"id": 3, "name": "SecondaryVertical", "type": "Axis", "category": "Default"},
                {"id": 12, "name": "Pause", "type": "Button", "category": "Default"},
                {"id": 13, "name": "SystemPause", "type": "Button", "category": "System"},
                {"id": 30, "name": "RotateCameraLeft", "type": "Button", "category": "Default"},
                {"id": 31, "name": "RotateCameraRight", "type": "Button", "category": "Default"},
                {"id": 40, "name": "Shoot", "type": "Button", "category": "Default"}]
})";
// Shoot on K is the one binding in this map. The other actions exist but have no key here.
const char* ShootingMaps = R"({"version": 1, "maps": [{"player": "Player1", "controller": "Keyboard",
    "category": "Default", "layout": "Player1", "elements": [{"action": "Shoot", "key": "K"}]}]})";

TEST_F(InputManagerTest, AShootActionWhenDefinedDrivesTheShootAxis) {
    // Loaded before the manager is made, since the manager looks for its actions when it starts.
    // Fatal on failure, because the rest would otherwise test the game's own table.
    ASSERT_TRUE(Mapping().LoadDefinitions(ShootingActions, ShootingMaps, "shooting"));
    LogCapture log;
    InputManager& m = MakeManager();
    // One line for the missing Interact when started, none afterwards.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "no action \"Interact\""));
    Press(KeyCode::K);
    EXPECT_EQ(m.ShootAxis(), ButtonStates::ButtonPressed) << "ButtonDown already moved on at the end of the frame";
    Step();
    EXPECT_EQ(m.ShootAxis(), ButtonStates::ButtonPressed);
    Release(KeyCode::K);
    // This reads the state after the frame has ended, so the release shows as Off and not as
    // ButtonUp.
    EXPECT_EQ(m.ShootAxis(), ButtonStates::Off);
    Press(KeyCode::Space);
    EXPECT_EQ(Seen(m, Interact), ButtonStates::Off);
    // Space had no Interact to press, and trying it adds no second warning: a missing action is
    // reported at the start, not on each read.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(InputManagerTest, WithoutActionMapsTheEngineAxesAreReadAfterOneError) {
    // An empty content folder: the action maps have no table to read.
    tesmora::test::TempFolder empty;
    // The root is moved before the manager is made, so that the action maps find no table when it
    // asks for them.
    platform::ContentFolder::SetRoot(empty.Path());
    LogCapture log;
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    EXPECT_FALSE(m.UsesActionMaps());
    EXPECT_TRUE(log.Has(LogLevel::Error, "InputManager: the action maps are not ready; the default input handler "
                                         "(the engine's named axes) is used"));
    // Drops the startup error, so that the empty log at the end covers just the frames in which
    // keys are read.
    log.Clear();
    Press(KeyCode::RightArrow);
    ExpectMovement(m, {1, 0, 0});
    Release(KeyCode::RightArrow);
    Press(KeyCode::Enter);
    // The fallback turns axes into buttons but must give the same sequence as the action maps,
    // ButtonDown for one frame and then ButtonPressed, because callers can't tell which of the two
    // is in use.
    EXPECT_EQ(Seen(m, Interact), ButtonStates::ButtonDown);
    Step();
    EXPECT_EQ(Seen(m, Interact), ButtonStates::ButtonPressed);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InputManagerTest, APlayerTheMapsDoNotKnowFallsBackToTheEngineAxes) {
    LogCapture log;
    InputManager& m = MakeManager([](InputManager& im) {
        im.PlayerID = "Player2";
        im.SmoothMovement = false;
    });
    EXPECT_FALSE(m.UsesActionMaps());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "the action maps have no player \"Player2\""));
    // The ids follow the requested player even when the maps don't know it, so the buttons exist
    // and can be asked for.
    EXPECT_EQ(m.PauseButton()->ButtonID, "Player2_Pause");
    // The engine's table names only Player1's axes, so this player reads nothing at all.
    Press(KeyCode::D);
    ExpectMovement(m, {0, 0, 0});
}

// ---------------------------------------------------------------------------------------------------------------
// Control mode detection

TEST_F(InputManagerTest, TouchModeNeedsAGUIManagerAndATouchScreenUnlessForced) {
    using Forced = InputManager::InputForcedMode;
    // Each row sets what the decision depends on. Without a GUI manager the mode stays desktop,
    // even when touch is forced. With one, a forced mode wins over the screen, and the screen
    // counts only while detection is on.
    struct Case {
        const char* what;
        bool gui;
        bool autoDetect;
        bool touchScreen;
        Forced forced;
        bool mobile;
    };
    const Case cases[] = {
        {"no GUI manager: nothing is decided", false, true, true, Forced::Mobile, false},
        {"desktop with the defaults", true, true, false, Forced::None, false},
        {"touch screen", true, true, true, Forced::None, true},
        {"touch screen, detection off", true, false, true, Forced::None, false},
        {"forced touch on a desktop", true, true, false, Forced::Mobile, true},
        {"forced desktop on a touch screen", true, true, true, Forced::Desktop, false},
    };
    for (const Case& c : cases) {
        // The mode is settled as the manager starts, so each row needs a fresh scene, with the
        // touch screen and the GUI manager set up before the manager is made.
        Restart();
        Input().GetTouches().SetSupported(c.touchScreen);
        RecordingGUIManager* gui = c.gui ? &MakeGUI() : nullptr;
        // Arrows and Left differ from the Joystick and Mixed expected on desktop, so the recorded
        // call shows whether the manager's own settings were passed on or the desktop pair was
        // sent.
        InputManager& m = MakeManager([&](InputManager& im) {
            im.AutoMobileDetection = c.autoDetect;
            im.ForcedMode = c.forced;
            im.MovementControl = MovementControls::Arrows;
            im.MovementControlPosition = MovementControlsPosition::Left;
        });
        EXPECT_EQ(m.IsMobile(), c.mobile) << c.what;
        if (!gui) continue;
        // The GUI is told once in either mode. Fatal on another count, because front() is read
        // below.
        ASSERT_EQ(gui->Calls.size(), 1u) << c.what;
        const RecordingGUIManager::Call expected =
            c.mobile ? RecordingGUIManager::Call{true, MovementControls::Arrows, MovementControlsPosition::Left}
                     : RecordingGUIManager::Call{false, MovementControls::Joystick, MovementControlsPosition::Mixed};
        EXPECT_EQ(gui->Calls.front(), expected) << c.what;
    }
}

// The other desktop tests run without a GUI manager. Here one is present and the mode has been
// decided as desktop, which must leave the keyboard reading on.
TEST_F(InputManagerTest, ADesktopWithAGUIManagerReadsTheKeyboard) {
    MakeGUI();
    InputManager& m = MakeManager([](InputManager& im) { im.SmoothMovement = false; });
    ASSERT_FALSE(m.IsMobile());
    Press(KeyCode::D);
    ExpectMovement(m, {1, 0, 0});
}

TEST_F(InputManagerTest, InTouchModeKeysAreNotRead) {
    InputManager& m = MakeTouchManager([](InputManager& im) { im.SmoothMovement = false; });
    ASSERT_TRUE(m.IsMobile());
    Press(KeyCode::D);
    // The same keys move and interact on desktop, so a zero here comes from the mode and not from
    // a missing binding.
    Press(KeyCode::Space);
    ExpectMovement(m, {0, 0, 0});
    EXPECT_EQ(Seen(m, Interact), ButtonStates::Off);
}

// ---------------------------------------------------------------------------------------------------------------
// Touch movement and the arrows scheme

// Holds on-screen arrows: each frame, every held one reports its axis as a control does.
class HeldArrows {
public:
    explicit HeldArrows(InputManager& m) : _m(m) {}
    // The order is told once, at the press, while the axis value has to be reported again in every
    // frame by Report.
    void Down(Direction d) {
        _held.push_back(d);
        _m.AddButtonDownOrder(d);
    }
    void Up(Direction d) {
        // Removes every copy of the direction, so one Up ends the reports even after two Downs for
        // the same arrow.
        std::erase(_held, d);
        _m.RemoveButtonDownOrder(d);
    }
    // Has to run before each Step, since the manager forgets touch movement after one frame. With
    // Left and Up held it reports both axes; choosing between them is left to the manager.
    void Report() {
        for (Direction d : _held) {
            if (d == Direction::Left) _m.SetHorizontalMovement(-1);
            if (d == Direction::Right) _m.SetHorizontalMovement(1);
            if (d == Direction::Up) _m.SetVerticalMovement(1);
            if (d == Direction::Down) _m.SetVerticalMovement(-1);
        }
    }

private:
    // Refers to a manager owned elsewhere, which must outlive this helper.
    InputManager& _m;
    std::vector<Direction> _held;
};

TEST_F(InputManagerTest, ArrowsMoveAlongTheNewestHeldDirectionOnly) {
    InputManager& m = MakeTouchManager([](InputManager& im) { im.MovementControl = MovementControls::Arrows; });
    HeldArrows arrows(m);
    auto frame = [&] {
        arrows.Report();
        Step();
    };
    arrows.Down(Direction::Left);
    frame();
    ExpectMovement(m, {-1, 0, 0}, "Left");
    // Both arrows are now held and reported as x = -1 and z = 1, but Up is the newest entry, so x
    // is dropped.
    arrows.Down(Direction::Up);
    frame();
    ExpectMovement(m, {0, 0, 1}, "Left, then Up: only the forward part");
    arrows.Up(Direction::Up);
    frame();
    ExpectMovement(m, {-1, 0, 0}, "Up released: left again");
    arrows.Up(Direction::Left);
    frame();
    ExpectMovement(m, {0, 0, 0}, "all released");
}

TEST_F(InputManagerTest, PressingOneArrowTwiceKeepsOneEntryThatOneReleaseClears) {
    InputManager& m = MakeTouchManager([](InputManager& im) { im.MovementControl = MovementControls::Arrows; });
    m.AddButtonDownOrder(Direction::Left);
    m.AddButtonDownOrder(Direction::Up);
    m.AddButtonDownOrder(Direction::Left);   // a second finger on Left makes it the newest again
    // Left, Up and Left again gives Up, Left: the older Left is taken out before the new one is
    // added. A direction thus has at most one entry here, and a single release clears it.
    EXPECT_EQ(m.MovementButtonDownOrder(), (std::vector<Direction>{Direction::Up, Direction::Left}));
    m.RemoveButtonDownOrder(Direction::Left);
    EXPECT_EQ(m.MovementButtonDownOrder(), std::vector<Direction>{Direction::Up});
}

TEST_F(InputManagerTest, TouchMovementLastsOnlyTheFrameItWasReportedIn) {
    InputManager& m = MakeTouchManager();
    // The y of the two-part touch vector ends up as z in the movement, as the vertical setter
    // further down shows with (0, 0, -1).
    m.SetMovement(Vector2(1, 0));
    Step();
    ExpectMovement(m, {1, 0, 0});
    Step();
    ExpectMovement(m, {0, 0, 0}, "a frame without a report has no movement");
    m.SetVerticalMovement(-1);
    Step();
    ExpectMovement(m, {0, 0, -1});
}

TEST_F(InputManagerTest, OnDesktopTheTouchSettersDoNothing) {
    // No GUI manager was made, so this manager is in desktop mode, where movement comes from keys
    // and reported values must not leak in.
    InputManager& m = MakeManager();
    m.SetMovement(Vector2(1, 1));
    m.SetHorizontalMovement(1);
    Step();
    ExpectMovement(m, {0, 0, 0});
}

// ---------------------------------------------------------------------------------------------------------------
// Swipes and taps

class GestureTest : public InputManagerTest {
protected:
    void SetUp() override {
        // OnSwipe and OnTap are static and shared by the whole process, not members of one
        // manager, so listeners can be added before a manager exists. The tokens are kept for
        // their removal.
        _swipeToken = InputManager::OnSwipe.Add([this](const InputSwipeData& s) { Swipes.push_back(s); });
        _tapToken = InputManager::OnTap.Add([this](const InputTapData& t) { Taps.push_back(t); });
    }
    // The listeners capture this fixture. Left in the shared events, they would be called in later
    // tests with a pointer to a destroyed object.
    void TearDown() override {
        InputManager::OnSwipe.Remove(_swipeToken);
        InputManager::OnTap.Remove(_tapToken);
    }

    // A finger down at `from`, moved through `path` one point per frame, held still for `stillFrames`, lifted at
    // the last point.
    void Touch(Vector2 from, const std::vector<Vector2>& path, int stillFrames = 0) {
        // The begin, each point and the lift take one frame each, so the lift comes path size +
        // stillFrames + 1 frames after the begin. One point and 22 still frames give 24 frames, or
        // 0.4 s; 34 still frames give 36, or 0.6 s.
        StepWith(InputEvent::TouchBegin(1, from));
        for (Vector2 p : path) StepWith(InputEvent::TouchMove(1, p));
        Step(stillFrames);
        StepWith(InputEvent::TouchEnd(1, path.empty() ? from : path.back()));
    }
    // `frames` points evenly from `from` to `to`, `to` included.
    static std::vector<Vector2> Line(Vector2 from, Vector2 to, int frames) {
        std::vector<Vector2> out;
        // Starts at 1 because the touch already begins at `from`, and ends on `to` exactly. The
        // cast matters: integer division would give 0 for every point before the last.
        for (int i = 1; i <= frames; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / frames));
        return out;
    }

    std::vector<InputSwipeData> Swipes;
    std::vector<InputTapData> Taps;

private:
    int _swipeToken = 0;
    int _tapToken = 0;
};

TEST_F(GestureTest, TapsMustStayCloseAndEndSoon) {
    MakeTouchManager();
    const Vector2 at(100, 100);
    // Frames of 1/60 s: 8 pixels over one frame, then held so the lift comes 0.4 s or 0.6 s after the touch began.
    Touch(at, {at + Vector2(8, 0)}, 22);
    ASSERT_EQ(Taps.size(), 1u) << "8 px, lifted after 0.4 s";
    // StartPosition holds the point where the finger lifted and EndPosition the point where it
    // came down. Swipes use the same order.
    EXPECT_EQ(Taps[0].StartPosition, at + Vector2(8, 0));
    EXPECT_EQ(Taps[0].EndPosition, at);
    Touch(at, {at + Vector2(8, 0)}, 34);
    EXPECT_EQ(Taps.size(), 1u) << "lifted after 0.6 s: no tap";
    // 12 pixels fall between the two gestures, past the reach of a tap and short of a swipe, so
    // neither list may grow.
    Touch(at, {at + Vector2(12, 0)});
    EXPECT_EQ(Taps.size(), 1u) << "12 px: too far for a tap";
    EXPECT_TRUE(Swipes.empty()) << "12 px: too short for a swipe";
}

TEST_F(GestureTest, ASlowDriftPastFifteenPixelsIsASwipeAndNoTap) {
    MakeTouchManager();
    const Vector2 at(300, 200);
    // One pixel per frame, so no single move comes near 15. The distance has to add up from where
    // the finger landed, and the sixteenth move is the first to exceed the limit.
    Touch(at, Line(at, at + Vector2(0, 16), 16));
    ASSERT_EQ(Swipes.size(), 1u);
    EXPECT_EQ(Swipes[0].Direction, Direction::Up);
    EXPECT_EQ(Swipes[0].StartPosition, at + Vector2(0, 16));
    EXPECT_EQ(Swipes[0].EndPosition, at);
    EXPECT_TRUE(Taps.empty());
}

TEST_F(GestureTest, AJumpThenALiftNearByIsASwipeAndThenATapFromTheSwipePoint) {
    MakeTouchManager();
    const Vector2 at(300, 200);
    const Vector2 swipePoint = at + Vector2(-20, 0);
    // The last point is about 3.6 pixels from the swipe point but about 23 from where the finger
    // landed. A tap can only come out of this if the swipe has moved the reference point.
    Touch(at, {swipePoint, swipePoint + Vector2(-3, 2)}, 10);
    ASSERT_EQ(Swipes.size(), 1u);
    EXPECT_EQ(Swipes[0].Direction, Direction::Left);
    ASSERT_EQ(Taps.size(), 1u);
    EXPECT_EQ(Taps[0].EndPosition, swipePoint) << "the tap is measured from where the swipe was recognised";
}

TEST_F(GestureTest, ALongDragSwipesOnceWhileStillMoving) {
    MakeTouchManager();
    const Vector2 at(100, 300);
    // Written out instead of using Touch, because the list of swipes has to be looked at after
    // every move.
    StepWith(InputEvent::TouchBegin(1, at));
    int frameOfSwipe = -1;
    const std::vector<Vector2> path = Line(at, at + Vector2(200, -40), 20);   // 10 px right per frame
    for (int i = 0; i < static_cast<int>(path.size()); ++i) {
        StepWith(InputEvent::TouchMove(1, path[static_cast<std::size_t>(i)]));
        if (frameOfSwipe < 0 && !Swipes.empty()) frameOfSwipe = i;
    }
    // 10.2 px per frame: the second move (20.4 px) is the first past 15.
    EXPECT_EQ(frameOfSwipe, 1);
    StepWith(InputEvent::TouchEnd(1, path.back()));
    // The drag goes on for another 180 pixels after the swipe, and neither those moves nor the
    // lift may add a second one.
    ASSERT_EQ(Swipes.size(), 1u);
    EXPECT_EQ(Swipes[0].Direction, Direction::Right);
}

TEST_F(GestureTest, OnReleaseDetectionWaitsForTheLift) {
    MakeTouchManager([](InputManager& im) { im.DetectSwipeOnRelease = true; });
    const Vector2 at(100, 300);
    StepWith(InputEvent::TouchBegin(1, at));
    // The moves cover 100 pixels, far past the swipe distance, so an empty list shows that moves
    // are not judged in this mode.
    for (Vector2 p : Line(at, at + Vector2(0, -100), 10)) StepWith(InputEvent::TouchMove(1, p));
    EXPECT_TRUE(Swipes.empty());
    StepWith(InputEvent::TouchEnd(1, at + Vector2(0, -100)));
    ASSERT_EQ(Swipes.size(), 1u);
    EXPECT_EQ(Swipes[0].Direction, Direction::Down);
}

TEST_F(GestureTest, TheLongerAxisGivesTheDirectionAndATieIsHorizontal) {
    struct Case {
        Vector2 move;
        Direction expected;
    };
    // Every move is longer than 15 pixels, the shortest being 20 by 20 at about 28, so each row
    // gives a swipe and just the direction is in question. Positive y is Up.
    const Case cases[] = {
        {{30, 10}, Direction::Right}, {{-30, 10}, Direction::Left}, {{10, 30}, Direction::Up},
        {{10, -30}, Direction::Down}, {{20, 20}, Direction::Right}, {{-20, -20}, Direction::Left},
    };
    MakeTouchManager();
    const Vector2 at(400, 400);
    for (const Case& c : cases) {
        // The manager and the listeners are shared by all rows, so swipes from earlier rows must
        // go before the count is checked.
        Swipes.clear();
        Touch(at, {at + c.move});
        ASSERT_EQ(Swipes.size(), 1u) << c.move.x << "," << c.move.y;
        EXPECT_EQ(Swipes[0].Direction, c.expected) << c.move.x << "," << c.move.y;
    }
}

TEST_F(GestureTest, WithoutListeningThereAreNoGesturesAndOnDesktopNeither) {
    MakeTouchManager([](InputManager& im) { im.ListenSwipeInputs = false; });
    const Vector2 at(100, 100);
    // Forty pixels would be a swipe and the touch after it, which stays in place, would be a tap,
    // if the manager were listening.
    Touch(at, {at + Vector2(40, 0)});
    Touch(at, {});
    EXPECT_TRUE(Swipes.empty());
    EXPECT_TRUE(Taps.empty());

    // Starts over without the touch manager. Listening is switched on for the next one, so an
    // empty list can then come only from the desktop mode.
    Restart();
    MakeManager([](InputManager& im) { im.ListenSwipeInputs = true; });   // no GUI manager: desktop
    Touch(at, {at + Vector2(40, 0)});
    EXPECT_TRUE(Swipes.empty());
}

}  // namespace
