/*
 * Exercises InputAssignment, which listens for the next key, button or axis push and binds it to
 * an action in a given controller map. A test calls Start with the action id, the map, the wanted
 * direction and the id of the binding to replace, then steps frames with fed input until listening
 * ends. The outcome arrives through three callbacks, which the fixture records in mapped, stopped
 * and timedOut. The map itself is then read back, or the key pressed again, to see that the
 * binding really took effect.
 */
#include "platform/input/InputAssignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/input/InputTestSupport.h"

namespace {

using namespace tesmora::test::input;

class InputAssignmentTest : public InputTest {
protected:
    InputAssignment assignment;
    std::vector<InputMappedInfo> mapped;
    std::vector<InputAssignmentEnd> stopped;
    int timedOut = 0;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, which matters because the helpers
        // below dereference their lookups without checking them.
        ASSERT_TRUE(Mapping().IsReady());
        assignment.OnMapped = [this](const InputMappedInfo& info) { mapped.push_back(info); };
        assignment.OnStopped = [this](InputAssignmentEnd end) { stopped.push_back(end); };
        assignment.OnTimedOut = [this] { ++timedOut; };
    }
    ControllerMap& Keyboard() { return *Player1().GetControllerMap(ControllerType::Keyboard, 0, "Default", "Player1"); }
    ControllerMap& Pad() { return *Player1().GetControllerMap(ControllerType::Joystick, 0, "Default", "Default"); }
    int Id(const char* action) { return Mapping().GetAction(action)->Id; }
    // Gives the id that Start expects for the binding to replace. The action must already have a
    // binding shown for that direction, otherwise a null result is dereferenced. A whole-axis
    // binding has to be asked for with AxisRange::Full.
    int FirstBinding(ControllerMap& map, const char* action, AxisRange direction = AxisRange::Positive) {
        return map.FirstElementMapShownFor(Id(action), direction)->Id;
    }
    // Press and Release each run a frame of their own, so a tap is seen as a press in one frame
    // and a release in a later one.
    void Tap(KeyCode k) {
        Press(k);
        Release(k);
    }
};

TEST_F(InputAssignmentTest, TheNextKeyReplacesTheOldBindingInPlace) {
    const int spaceId = FirstBinding(Keyboard(), "Interact");
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, spaceId}));
    EXPECT_TRUE(assignment.IsListening());
    // Frames without input must leave the listening open and bind nothing.
    Step(3);
    EXPECT_TRUE(mapped.empty());
    Press(KeyCode::F);
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.Key, KeyCode::F);
    // The new binding takes over the id of the one it replaces, so an id kept by a caller still
    // refers to the same slot afterwards.
    EXPECT_EQ(mapped[0].ElementMap.Id, spaceId);
    EXPECT_EQ(mapped[0].ReplacedElementMapId, spaceId);
    EXPECT_EQ(mapped[0].Map, &Keyboard());
    EXPECT_TRUE(mapped[0].Conflicts.empty());
    EXPECT_EQ(stopped, (std::vector<InputAssignmentEnd>{InputAssignmentEnd::Mapped}));
    EXPECT_FALSE(assignment.IsListening());
    // The new key is the one shown first; Enter still works; Space no longer interacts.
    EXPECT_EQ(Keyboard().FirstElementMapShownFor(Id("Interact"), AxisRange::Positive)->Key, KeyCode::F);
    Release(KeyCode::F);
    Press(KeyCode::Space);
    EXPECT_FALSE(Player1().GetButton("Interact"));
    Release(KeyCode::Space);
    Press(KeyCode::F);
    EXPECT_TRUE(Player1().GetButtonDown("Interact"));
}

TEST_F(InputAssignmentTest, ThePressThatBindsIsSwallowedUntilReleased) {
    // A replacement id of -1 adds a binding and leaves the existing ones alone.
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    int downs = 0;
    Press(KeyCode::G);
    // The bool counts as 0 or 1, so downs is the number of frames in which the action went down,
    // starting with the very frame that made the binding.
    downs += Player1().GetButtonDown("Interact");
    for (int i = 0; i < 5; ++i) {
        Step();
        downs += Player1().GetButtonDown("Interact");
        EXPECT_FALSE(Player1().GetButton("Interact"));
    }
    EXPECT_EQ(downs, 0) << "binding a key must not also press it";
    // Only a release ends the swallowing, so the key has to go up before its next press can count
    // for the action.
    Release(KeyCode::G);
    Press(KeyCode::G);
    EXPECT_TRUE(Player1().GetButtonDown("Interact"));
    // Added, not replacing: Space still interacts too.
    EXPECT_EQ(mapped.at(0).ReplacedElementMapId, -1);
    // Space, Enter and the new G.
    EXPECT_EQ(Keyboard().ElementMapsWithAction(Id("Interact")).size(), 3u);
}

TEST_F(InputAssignmentTest, TimesOutInRealTimeWhileTheGameIsPaused) {
    world->Engine().GetClock().TimeScale = 0.0f;   // menus run paused
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    EXPECT_FLOAT_EQ(assignment.TimeRemaining(), 5.0f);
    Step(299);   // 4.983 s of real time
    EXPECT_TRUE(assignment.IsListening());
    // After 299 of 300 frames one frame is left, 5 - 299/60 = 0.0167 s. The tolerance of 0.001 is
    // far below one frame, so an off-by-one in the countdown would show.
    EXPECT_NEAR(assignment.TimeRemaining(), 1.0f / 60.0f, 1e-3f);
    Step();      // 300 frames: 5 s
    EXPECT_FALSE(assignment.IsListening());
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(stopped, (std::vector<InputAssignmentEnd>{InputAssignmentEnd::TimedOut}));
    // A key that comes after the timeout is ordinary input again and must not be bound.
    Tap(KeyCode::F);
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(Keyboard().FirstElementMapShownFor(Id("Interact"), AxisRange::Positive)->Key, KeyCode::Space);
}

TEST_F(InputAssignmentTest, InGameTimeAPausedGameNeverTimesOut) {
    assignment.Options.UseRealTime = false;
    world->Engine().GetClock().TimeScale = 0.0f;
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    // 600 frames are 10 s of real time, twice the limit, but add nothing to a game clock whose
    // scale is 0.
    Step(600);
    EXPECT_TRUE(assignment.IsListening());
    world->Engine().GetClock().TimeScale = 1.0f;
    // With the scale back at 1, 300 frames give the full 5 s, so the paused stretch used up none
    // of the limit.
    Step(300);
    EXPECT_FALSE(assignment.IsListening());
    EXPECT_EQ(timedOut, 1);
}

TEST_F(InputAssignmentTest, TheFilterRefusesKeysAndMayCancel) {
    std::vector<std::string> asked;
    ControllerMap& ui = *Player1().GetControllerMap(ControllerType::Keyboard, 0, "UI", "Player1");
    assignment.ElementFilter = [&](const InputElementCandidate& c) {
        asked.push_back(c.IdentifierName());
        // As the keyboard menu does: the key of the UI map's cancel action stops listening.
        bool cancel = false;
        // The candidate is turned into an element map so that the UI map can be searched for
        // bindings on the same element. This follows the map's current bindings instead of naming
        // Escape here.
        for (const auto& bound : ui.ElementMapsForElement(c.ToElementMap()))
            cancel = cancel || bound.ActionId == Id("UICancel");
        if (cancel) {
            // Stop is called from inside the service's own filter call, so the service must cope
            // with listening ending while it is still handling the candidate. Returning false
            // afterwards keeps the cancel key from being bound.
            assignment.Stop();
            return false;
        }
        const std::string name = c.IdentifierName();
        // "F5" has two characters and is refused, while "7" has one and passes. "Space" is the one
        // longer name let through.
        return name.size() == 1 || name == "Space";   // letters and digits
    };
    ASSERT_TRUE(assignment.Start({Id("RotateCameraLeft"), &Keyboard(), AxisRange::Positive, -1}));
    Tap(KeyCode::LeftArrow);
    Tap(KeyCode::F5);
    EXPECT_TRUE(assignment.IsListening());
    EXPECT_TRUE(mapped.empty());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(assignment.IsListening());
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(stopped, (std::vector<InputAssignmentEnd>{InputAssignmentEnd::Stopped}));
    // One question per tap: neither the frame of the press nor that of the release asks a second
    // time, and a refused key does not end the listening.
    EXPECT_EQ(asked, (std::vector<std::string>{"LeftArrow", "F5", "Escape"}));

    // The cancel key was swallowed: the menu's cancel action does not fire when the UI map comes back on.
    EXPECT_FALSE(Player1().GetButtonDown("UICancel"));

    stopped.clear();
    // The filter stays set between listenings, so Digit7 goes through the same test and is
    // accepted under its name "7".
    ASSERT_TRUE(assignment.Start({Id("RotateCameraLeft"), &Keyboard(), AxisRange::Positive, -1}));
    Tap(KeyCode::Digit7);
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.ElementIdentifierName(ControllerType::Keyboard), "7");
}

TEST_F(InputAssignmentTest, AKeyUsedElsewhereIsReportedAndLeftToTheCaller) {
    // Passing the current binding's id makes this a replacement, so Q takes over from Space while
    // it still belongs to RotateCameraLeft.
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, FirstBinding(Keyboard(), "Interact")}));
    Press(KeyCode::Q);   // bound to RotateCameraLeft
    ASSERT_EQ(mapped.size(), 1u);
    ASSERT_EQ(mapped[0].Conflicts.size(), 1u);
    EXPECT_EQ(mapped[0].Conflicts[0].ActionId, Id("RotateCameraLeft"));
    // At this point Q is bound to both actions. The conflict list only names the other binding,
    // and it is up to the caller to keep or delete it.
    EXPECT_TRUE(Keyboard().ContainsElementMap(mapped[0].Conflicts[0].Id)) << "the service does not decide";
    Keyboard().DeleteElementMap(mapped[0].Conflicts[0].Id);
    // The press that made the binding is still swallowed, so Q must be let go and pressed again
    // before the actions can be checked.
    Release(KeyCode::Q);
    Press(KeyCode::Q);
    EXPECT_TRUE(Player1().GetButtonDown("Interact"));
    EXPECT_FALSE(Player1().GetButton("RotateCameraLeft"));
}

TEST_F(InputAssignmentTest, AWholeAxisTakesOnlyAnAxisUnlessButtonsAreAllowed) {
    StepWith(InputEvent::PadConnect(0));
    const int stickId = FirstBinding(Pad(), "Horizontal", AxisRange::Full);
    ASSERT_TRUE(assignment.Start({Id("Horizontal"), &Pad(), AxisRange::Full, stickId}));
    // A button cannot stand for a whole axis under the default options, so A is passed over and
    // listening goes on.
    StepWith(InputEvent::PadPress(0, GamepadButton::A));
    // Below the 0.7 press threshold (0.8 reads 0.75 after the dead zone, 0.7 reads 0.625): not yet.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightX, 0.7f));
    EXPECT_TRUE(mapped.empty());
    EXPECT_TRUE(assignment.IsListening());
    // The push is negative, yet the binding gets the Full range: for a whole-axis action the
    // direction of the push only identifies the axis. -0.8 reads -0.75 after the dead zone, which
    // is past 0.7 in size.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightX, -0.8f));
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.Type, ElementType::Axis);
    EXPECT_EQ(mapped[0].ElementMap.ElementIndex, static_cast<int>(GamepadAxis::RightX));
    EXPECT_EQ(mapped[0].ElementMap.Range, AxisRange::Full);
    EXPECT_EQ(mapped[0].ElementMap.ElementIdentifierName(ControllerType::Joystick), "Axis 2");

    mapped.clear();
    assignment.Options.AllowButtonsOnFullAxisActions = true;
    // The same id can be used again because a replacement keeps the id of the binding it replaces.
    ASSERT_TRUE(assignment.Start({Id("Horizontal"), &Pad(), AxisRange::Full, stickId}));
    // A is still held and the right stick is still pushed from the first half of the test, but the
    // element taken is the newly pressed Y.
    StepWith(InputEvent::PadPress(0, GamepadButton::Y));
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.ElementIdentifierName(ControllerType::Joystick), "Button 3");
}

TEST_F(InputAssignmentTest, OneDirectionTakesTheHalfOfTheAxisPushed) {
    StepWith(InputEvent::PadConnect(0));
    ASSERT_TRUE(assignment.Start({Id("Horizontal"), &Pad(), AxisRange::Negative, -1}));
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightY, -1.0f));
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.Range, AxisRange::Negative);
    // Range tells which half of the physical axis is read, Contribution which way it moves the
    // action. The two are separate values that happen to agree here, since a push down was bound
    // to the negative direction.
    EXPECT_EQ(mapped[0].ElementMap.Contribution, AxisContribution::Negative);
    EXPECT_TRUE(mapped[0].ElementMap.ShowsFor(AxisRange::Negative));
    // Swallowed until let go; then pushing the right stick down moves left, pushing it up does nothing.
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), 0.0f);
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightY, 0.0f));
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightY, -1.0f));
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), -1.0f);
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::RightY, 1.0f));
    // Only the negative half was bound, so the positive half adds nothing to Horizontal.
    EXPECT_EQ(Player1().GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputAssignmentTest, AStickAlreadyPushedMustBeLetGoFirst) {
    StepWith(InputEvent::PadConnect(0));
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 1.0f));
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Pad(), AxisRange::Positive, -1}));
    // An element that was already active when listening began does not count. Otherwise the stick
    // used to move through a menu would be bound at once.
    Step(3);
    EXPECT_TRUE(mapped.empty());
    // Passing through rest makes the stick eligible, and the next push to 1.0 is then a new one.
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 0.0f));
    StepWith(InputEvent::PadMoveAxis(0, GamepadAxis::LeftX, 1.0f));
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.Range, AxisRange::Positive);
}

TEST_F(InputAssignmentTest, KeyboardMapsIgnoreThePadAndViceVersa) {
    StepWith(InputEvent::PadConnect(0));
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    StepWith(InputEvent::PadPress(0, GamepadButton::B));
    // Mouse buttons are not keyboard elements either, so a keyboard map ignores them too.
    StepWith(InputEvent::MousePress(MouseButton::Left));
    EXPECT_TRUE(mapped.empty());
    assignment.Stop();
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Pad(), AxisRange::Positive, -1}));
    Tap(KeyCode::K);
    EXPECT_TRUE(mapped.empty());
    // B has been held since before this listening started, so it must be released first for its
    // next press to count.
    StepWith(InputEvent::PadRelease(0, GamepadButton::B));
    StepWith(InputEvent::PadPress(0, GamepadButton::B));
    ASSERT_EQ(mapped.size(), 1u);
    EXPECT_EQ(mapped[0].ElementMap.ElementIdentifierName(ControllerType::Joystick), "Button 1");
}

TEST_F(InputAssignmentTest, UnusableTargetsAreRefusedWithOneLine) {
    LogCapture log;
    EXPECT_FALSE(assignment.Start({Id("Interact"), nullptr, AxisRange::Positive, -1}));
    // No action has the id 6, so this is refused even though the map is valid.
    EXPECT_FALSE(assignment.Start({6, &Keyboard(), AxisRange::Positive, -1}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Input assignment: no action with id 6 (expected an action of the input actions table)"));
    EXPECT_FALSE(assignment.IsListening());
    // A refused Start never began listening, so there is no end to report and OnStopped stays
    // silent.
    EXPECT_TRUE(stopped.empty());
}

TEST_F(InputAssignmentTest, StoppingAndDestroyingWhileListeningAreSafe) {
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    assignment.Stop();
    // Stopping twice reports one end, because the second call finds nothing listening.
    assignment.Stop();
    EXPECT_EQ(stopped, (std::vector<InputAssignmentEnd>{InputAssignmentEnd::Stopped}));
    {
        // Goes out of scope while still listening. It must withdraw from the input updates when
        // destroyed, or the next key would reach an object that no longer exists.
        InputAssignment shortLived;
        ASSERT_TRUE(shortLived.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    }
    Tap(KeyCode::H);   // nothing left listening: no crash, no binding
    // Still just Space and Enter.
    EXPECT_EQ(Keyboard().ElementMapsWithAction(Id("Interact")).size(), 2u);
    // Starting again while listening restarts: the first listening ends as stopped.
    stopped.clear();
    ASSERT_TRUE(assignment.Start({Id("Interact"), &Keyboard(), AxisRange::Positive, -1}));
    ASSERT_TRUE(assignment.Start({Id("Pause"), &Keyboard(), AxisRange::Positive, -1}));
    EXPECT_EQ(stopped, (std::vector<InputAssignmentEnd>{InputAssignmentEnd::Stopped}));
    // Drops the callbacks but is called in the middle of a listening, so the tap that follows has
    // nobody to tell.
    assignment.RemoveAllListeners();
    Tap(KeyCode::P);
    EXPECT_FALSE(assignment.IsListening());
    EXPECT_TRUE(mapped.empty()) << "listeners were removed before the key came";
    EXPECT_EQ(Keyboard().FirstElementMapShownFor(Id("Pause"), AxisRange::Positive)->Key, KeyCode::Escape);
    EXPECT_EQ(Keyboard().ElementMapsWithAction(Id("Pause")).size(), 2u);
}

}  // namespace
