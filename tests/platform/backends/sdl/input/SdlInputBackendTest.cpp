/*
 * Checks how SDL events become the engine's input, mostly by building SDL_Event values by hand and
 * comparing what the backend sends on. The fixture gives the backend a pretend window size and a
 * sink that collects into Sent, so translation tests call HandleEvent and compare lists. Tests
 * that go through the engine swap that sink for an empty one and call world.Step() before they
 * read Keyboard, Touches or Gamepads. The pad test attaches virtual joysticks, lets SDL queue the
 * events itself and drains them with Pump. The static mapping functions are tested without the
 * fixture.
 */
#include "platform/backends/sdl/input/SdlInputBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/input/Gamepads.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touches.h"
#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// The state field follows the type, so a key event built here cannot say "down" in one field and
// "released" in the other.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The default which of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID instead makes the
// click one that SDL derived from a touch.
SDL_Event Click(Uint32 type, Uint8 button, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL carries the wheel step twice: the cast drops the fraction for the integer field while
// preciseY keeps it, so 0.5 would give y = 0 and preciseY = 0.5.
SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

// Positions are fractions of the window from 0 to 1 with y pointing down, not points as in Motion.
// The default device is an ordinary touch device; SDL_MOUSE_TOUCHID marks touches SDL made from
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window events share one SDL type and differ in window.event. The window id stays 0, which
// matches no SDL window, so a handler cannot look up a real size from it.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The window the translation tests pretend to have: 400 x 300 points drawn at 800 x 600 pixels (a high-DPI screen),
// so a point is two pixels and y = 0 (SDL's top) is pixel row 600 (the model's top).
constexpr int PointsWide = 400, PointsHigh = 300, PixelsWide = 800, PixelsHigh = 600;

// Each test gets a fresh backend with known sizes and an empty Sent list. If SetUp fails its
// assertion, the test body is skipped but TearDown still runs.
class SdlInputBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintEnabled(false);
        // Input translation needs no display; the caller's driver choice comes back for the suites after this one.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) _oldVideoDriver = old;
        // The old value is copied into a string before this call, because the pointer from getenv
        // may go stale once the variable is replaced.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Backend.SetWindowSize(PointsWide, PointsHigh, PixelsWide, PixelsHigh);
        // The sink captures this, so it must not run after the fixture is gone. Tests that replace
        // it with an empty function send events to the current input system and leave Sent as it
        // was.
        Backend.SetSink([this](const InputEvent& e) { Sent.push_back(e); });
    }
    void TearDown() override {
        // Shutdown comes first, while SDL's event subsystem is still up and Sent still exists,
        // since closing pads can send further events.
        Backend.Shutdown();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        if (_oldVideoDriver)
            setenv("SDL_VIDEODRIVER", _oldVideoDriver->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    // Hands every event SDL has queued to the backend, as the window's pump does.
    void Pump() {
        // SDL_PollEvent also gathers new device input before it reads the queue, which is how
        // changes to a virtual pad turn into events here. The loop ends when the queue is empty.
        SDL_Event e;
        while (SDL_PollEvent(&e)) Backend.HandleEvent(e);
    }

    SdlInputBackend Backend;
    // Events in the order the backend sent them. The list grows until a test clears it, so
    // comparing it whole also catches extra events.
    std::vector<InputEvent> Sent;

private:
    // Empty when the variable was not set at all, so that TearDown removes it rather than leaving
    // it defined.
    std::optional<std::string> _oldVideoDriver;
};

}  // namespace

// The mapping goes by key position, not by the character a keymap prints there. Scancodes without
// a counterpart must give nullopt, including those beyond the model's range, which must not be
// used as an index.
TEST(SdlInputBackend, ScancodesAreThePhysicalKeys) {
    struct Case {
        SDL_Scancode Scancode;
        std::optional<KeyCode> Key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_0, KeyCode::Digit0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_RETURN, KeyCode::Enter},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
        {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::NonUSBackslash},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RGUI, KeyCode::RightSuper},
        {SDL_SCANCODE_UNKNOWN, std::nullopt},
        {SDL_SCANCODE_MUTE, std::nullopt},             // a media key the keyboard model has no name for
        {SDL_SCANCODE_AUDIONEXT, std::nullopt},        // above the model's table
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputBackend::KeyFromScancode(c.Scancode), c.Key) << SDL_GetScancodeName(c.Scancode);
}

TEST_F(SdlInputBackendTest, TranslatesEachDeviceEventAndIgnoresTouchMadeMouseEvents) {
    struct Case {
        const char* What;
        SDL_Event Event;
        // An empty list means the event is recognised as input but passes nothing on.
        std::vector<InputEvent> Expected;
    };
    // The cases run in this order on one backend. For the wheel, a flipped direction reverses the
    // sign, so 2.0 becomes -2.0, while a normal 1.0 stays 1.0.
    const Case cases[] = {
        {"key down", Key(SDL_KEYDOWN, SDL_SCANCODE_A), {InputEvent::KeyPress(KeyCode::A)}},
        {"key up", Key(SDL_KEYUP, SDL_SCANCODE_A), {InputEvent::KeyRelease(KeyCode::A)}},
        {"auto-repeat", Key(SDL_KEYDOWN, SDL_SCANCODE_A, /*repeat=*/true), {}},
        {"unknown key", Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE), {}},
        {"left click", Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), {InputEvent::MousePress(MouseButton::Left)}},
        {"right release", Click(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), {InputEvent::MouseRelease(MouseButton::Right)}},
        {"side button", Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), {InputEvent::MousePress(MouseButton::Back)}},
        {"tap as click", Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
        // (100, 50) points from the top left: x 200 px, y 600 - 100 px from the bottom.
        {"pointer", Motion(100, 50), {InputEvent::MouseMoveTo(Vector2(200.0f, 500.0f))}},
        {"drag as pointer", Motion(100, 50, SDL_TOUCH_MOUSEID), {}},
        {"wheel away", Wheel(1.0f), {InputEvent::MouseScroll(Vector2(0.0f, 1.0f))}},
        {"natural scrolling", Wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED), {InputEvent::MouseScroll(Vector2(0.0f, -2.0f))}},
        {"swipe as wheel", Wheel(1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), {}},
        {"mouse as touch", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), {}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {InputEvent::LoseFocus()}},
        {"unknown pad", [] { SDL_Event e{}; e.type = SDL_CONTROLLERBUTTONDOWN; e.cbutton.which = 99; return e; }(), {}},
    };
    for (const Case& c : cases) {
        Sent.clear();
        // The result tells whether the event was of an input kind, not whether something was sent:
        // the auto-repeat and the unknown pad return true and leave Sent empty.
        EXPECT_TRUE(Backend.HandleEvent(c.Event)) << c.What;
        EXPECT_EQ(Sent, c.Expected) << c.What;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Sent.clear();
    EXPECT_FALSE(Backend.HandleEvent(quit)) << "not input: left to the window";
    EXPECT_TRUE(Sent.empty());
}

// The reverse of the default shown in the test above: there the mouse counts and its made-up
// touches are dropped, here the touches count and the mouse is dropped. Accepting both would
// report one gesture twice.
TEST_F(SdlInputBackendTest, WhenThePointerPlaysAFingerItsTouchesCountAndItsOwnEventsDoNot) {
    SdlInputSettings settings;
    settings.EnablePads = false;
    settings.AcceptMouseMadeTouches = true;
    // The choice reaches the backend through the settings given to Init, so this has to come
    // before the events.
    ASSERT_TRUE(Backend.Init(settings));
    Backend.HandleEvent(Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Backend.HandleEvent(Motion(100, 50));
    // The middle of the window: 0.5 * 800 = 400 across and 600 - 0.5 * 600 = 300 up. The move to
    // 0.75 then gives 0.75 * 800 = 600 across at the same height.
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Backend.HandleEvent(Finger(SDL_FINGERMOTION, 0, 0.75f, 0.5f, SDL_MOUSE_TOUCHID));
    Backend.HandleEvent(Finger(SDL_FINGERUP, 0, 0.75f, 0.5f, SDL_MOUSE_TOUCHID));
    // Fractions of the 800 x 600 pixels, y up; the real button and motion of the same pointer are left out.
    const std::vector<InputEvent> expected = {InputEvent::TouchBegin(0, Vector2(400.0f, 300.0f)),
                                              InputEvent::TouchMove(0, Vector2(600.0f, 300.0f)),
                                              InputEvent::TouchEnd(0, Vector2(600.0f, 300.0f))};
    EXPECT_EQ(Sent, expected);
}

TEST_F(SdlInputBackendTest, AResizedWindowMovesThePointersOrigin) {
    // Without an SDL window behind the event, its new size in points is taken as its size in pixels.
    SDL_Event resized = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // For a size change SDL puts the width in data1 and the height in data2.
    resized.window.data1 = 200;
    resized.window.data2 = 100;
    Backend.HandleEvent(resized);
    // With 200 x 100 and one pixel per point this lands at (10, 100 - 10) = (10, 90). Had the
    // sizes from SetUp stayed in force, it would have been (20, 580).
    Backend.HandleEvent(Motion(10, 10));
    // The finger goes by the new size as well: 0.5 * 200 = 100 and 100 - 0.5 * 100 = 50. SDL's
    // finger 5 becomes touch 0, being the first one down.
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    const std::vector<InputEvent> expected = {InputEvent::MouseMoveTo(Vector2(10.0f, 90.0f)),
                                              InputEvent::TouchBegin(0, Vector2(100.0f, 50.0f))};
    EXPECT_EQ(Sent, expected);
}

TEST_F(SdlInputBackendTest, PushedKeyEventsReachTheEnginesKeyboard) {
    tesmora::test::TestWorld world;
    Backend.SetSink({});   // the current engine's input system
    // Earlier tests in the same process (a window that was open, a device probe) may have left events queued.
    SDL_PumpEvents();
    // The pump before this moves what the system still holds into SDL's queue, so the flush
    // removes that too. A leftover key event would upset the exact pending count below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down = Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_W, true);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so comparing with 1 rules out both failures.
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&repeat), 1);
    Pump();
    // Fed events wait in the input system until the world steps. Two were pushed and one is
    // pending, so the repeat was dropped by the backend rather than later by the keyboard.
    EXPECT_EQ(InputSystem::Current()->PendingCount(), 1) << "the repeat is not fed";
    world.Step();
    // GetKeyDown reports the change made by the latest step, so it is read right after that step.
    EXPECT_TRUE(Keyboard::Current().GetKeyDown(KeyCode::W));

    SDL_Event up = Key(SDL_KEYUP, SDL_SCANCODE_W);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    Pump();
    world.Step();
    // The release shows as a change in this step, while GetKey, which reports the held state, is
    // already false.
    EXPECT_TRUE(Keyboard::Current().GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Keyboard::Current().GetKey(KeyCode::W));
}

// SDL's finger ids can be large, so the backend hands out the lowest free small id when a finger
// goes down and frees it when the finger lifts. Here 1001 gets 0, 1002 gets 1, and 1003 gets 0
// again after 1001 is up.
TEST_F(SdlInputBackendTest, FingersKeepSmallIdsAndLandInPixels) {
    // Fractions of the window with y down: (0.25, 0.75) is 200 px right, 150 px up from the bottom.
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f));
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f));
    // Moves touch 0 to 0.5 * 800 = 400 across and 600 - 0.25 * 600 = 450 up. The finger then lifts
    // at the same place, so its end carries the same position.
    Backend.HandleEvent(Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f));
    Backend.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 1.0f, 0.0f));   // takes the freed id 0
    Backend.HandleEvent(Finger(SDL_FINGERMOTION, 4040, 0.1f, 0.1f));  // never went down: ignored
    const std::vector<InputEvent> expected = {
        InputEvent::TouchBegin(0, Vector2(200.0f, 150.0f)),
        InputEvent::TouchBegin(1, Vector2(400.0f, 300.0f)),
        InputEvent::TouchMove(0, Vector2(400.0f, 450.0f)),
        InputEvent::TouchEnd(0, Vector2(400.0f, 450.0f)),
        InputEvent::TouchBegin(0, Vector2(800.0f, 600.0f)),
    };
    EXPECT_EQ(Sent, expected);
    // Fingers 1002 and 1003 are still down. The stray motion of 4040 must not have added an entry.
    EXPECT_EQ(Backend.ActiveFingerCount(), 2);

    // Through the engine: the touch begins where the finger is and the tap's synthetic click is not a click.
    tesmora::test::TestWorld world;
    // The two fingers still held began in the old sink, so this world has never heard of them.
    // That is why it counts a single touch below although the backend tracks more.
    Backend.SetSink({});
    Backend.HandleEvent(Finger(SDL_FINGERDOWN, 2001, 0.25f, 0.75f, 2));
    // SDL sends such a click along with a tap by default. Passing it on would make one tap act as
    // both a touch and a left click.
    Backend.HandleEvent(Click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    world.Step();
    ASSERT_EQ(Touches::Current().Count(), 1);
    EXPECT_EQ(Touches::Current().Get(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Touches::Current().Get(0).Position, Vector2(200.0f, 150.0f));
    EXPECT_FALSE(Mouse::Current().GetButton(MouseButton::Left));
}

TEST(SdlInputBackend, PadElementsMapToTheStandardLayout) {
    // SDL numbers Back/Guide/Start before the stick clicks and shoulders; the model numbers shoulders first.
    struct ButtonCase {
        // A plain int, so that the table can also hold values outside the standard layout, such as
        // the invalid button, which is negative.
        int Sdl;
        std::optional<GamepadButton> Button;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_MISC1, std::nullopt},
        {SDL_CONTROLLER_BUTTON_PADDLE1, std::nullopt},
        {SDL_CONTROLLER_BUTTON_INVALID, std::nullopt},
    };
    for (const auto& c : buttons) EXPECT_EQ(SdlInputBackend::PadButtonFromSdl(c.Sdl), c.Button) << "SDL button " << c.Sdl;

    struct AxisCase {
        int Sdl;
        GamepadAxis Axis;
        int16_t Value;
        float Expected;
    };
    // SDL's stick y grows downwards and the model's upwards, so y axes change sign. For LEFTY at
    // -32768 the division by 32767 gives about -1.00003, the sign change makes it positive, and
    // clamping brings it to 1. Triggers are clamped to the range 0 to 1 instead and keep their
    // sign.
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX, -32768, -1.0f},   // one step past -32767, clamped
        {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY, -32768, 1.0f},    // pushed away: up
        {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY, 32767, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::LeftTrigger, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::RightTrigger, -100, 0.0f},   // triggers never go below rest
    };
    for (const auto& c : axes) {
        ASSERT_EQ(SdlInputBackend::PadAxisFromSdl(c.Sdl), c.Axis) << "SDL axis " << c.Sdl;
        EXPECT_FLOAT_EQ(SdlInputBackend::PadAxisValue(c.Axis, c.Value), c.Expected) << "SDL axis " << c.Sdl;
    }
    // About 0.50002: a half-pulled trigger is scaled in a straight line, with no dead zone taken
    // off at this stage.
    EXPECT_FLOAT_EQ(SdlInputBackend::PadAxisValue(GamepadAxis::LeftTrigger, 16384), 16384.0f / 32767.0f);
    // SDL_CONTROLLER_AXIS_MAX is the number of axes, one past the last real one, so it checks the
    // upper bound.
    EXPECT_EQ(SdlInputBackend::PadAxisFromSdl(SDL_CONTROLLER_AXIS_MAX), std::nullopt);
}

namespace {

// A pad SDL treats as plugged in: a virtual joystick with the standard controller layout.
struct VirtualPad {
    SDL_Joystick* Joystick = nullptr;
    // SDL's id for this attachment, which stays the same while the pad is plugged in; -1 when
    // there is none.
    SDL_JoystickID Instance = -1;

    // A constructor cannot return a failure, so on error Joystick stays null and the test has to
    // check it before using the pad.
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each controller element, so tests can address them by SDL's
        // controller constants.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        // This is a device index, which shifts as other pads come and go. It is used at once to
        // open the joystick, and the lasting instance id is kept for later.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        Joystick = SDL_JoystickOpen(index);
        Instance = Joystick ? SDL_JoystickInstanceID(Joystick) : -1;
    }
    ~VirtualPad() { Unplug(); }
    void Unplug() {
        // Makes a second call harmless: a test may unplug the pad by hand and the destructor will
        // call this again.
        if (!Joystick) return;
        SDL_JoystickClose(Joystick);
        Joystick = nullptr;
        // Detaching needs the current device index, so it is searched for by instance id. With two
        // pads at 0 and 1, for example, removing the first moves the second to 0.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == Instance) SDL_JoystickDetachVirtual(i);
    }
};

}  // namespace

TEST_F(SdlInputBackendTest, PadsHotPlugIntoSlotsAndTheirButtonsAndSticksReachTheEngine) {
    tesmora::test::TestWorld world;
    Backend.SetSink({});
    SdlInputSettings settings;
    settings.ControllerDatabase.clear();
    // Init runs before a virtual pad exists, so the pads below arrive as hot-plug events and not
    // as devices found at start.
    ASSERT_TRUE(Backend.Init(settings));

    VirtualPad first("First Pad");
    ASSERT_NE(first.Joystick, nullptr) << SDL_GetError();
    // The pump makes SDL notice the new joystick and lets the backend open it; the step then
    // applies the connection to Gamepads. Both are needed before the pad can be read.
    Pump();
    world.Step();
    const Gamepads& pads = Gamepads::Current();
    ASSERT_TRUE(pads.Pad(0).Connected());
    EXPECT_EQ(pads.Pad(0).Name(), "First Pad");
    EXPECT_EQ(Backend.SlotOfInstance(first.Instance), 0);

    // SDL may report a pad present at start twice; the second report is not a second pad.
    SDL_Event again{};
    // In this event, which is a device index, unlike in button and axis events, where it is an
    // instance id. The backend therefore has to compare the instance behind the index to recognise
    // a pad it already has open.
    again.type = SDL_CONTROLLERDEVICEADDED;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == first.Instance) again.cdevice.which = i;
    Backend.HandleEvent(again);
    EXPECT_EQ(Backend.OpenPadCount(), 1);
    // The duplicate must not queue a second connection either, which the open pad count alone
    // would not show.
    EXPECT_EQ(InputSystem::Current()->PendingCount(), 0);

    // These calls only store the new state in the virtual device. SDL turns it into events when it
    // next updates joysticks, inside Pump.
    SDL_JoystickSetVirtualButton(first.Joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(first.Joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(first.Joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    Pump();
    world.Step();
    EXPECT_TRUE(pads.Pad(0).GetButtonDown(GamepadButton::A));
    EXPECT_FLOAT_EQ(pads.Pad(0).GetAxisRaw(GamepadAxis::LeftY), 1.0f) << "stick pushed away reads up";
    EXPECT_FLOAT_EQ(pads.Pad(0).GetAxisRaw(GamepadAxis::RightTrigger), 1.0f);

    // A second pad takes the next slot; unplugging the first frees slot 0 and releases what it held.
    VirtualPad second("Second Pad");
    Pump();
    world.Step();
    ASSERT_TRUE(pads.Pad(1).Connected());
    EXPECT_EQ(pads.Pad(1).Name(), "Second Pad");

    // Button A was never released, so the GetButton check below passes only if losing the pad
    // clears its held state.
    first.Unplug();
    Pump();
    world.Step();
    EXPECT_FALSE(pads.Pad(0).Connected());
    EXPECT_FALSE(pads.Pad(0).GetButton(GamepadButton::A));
    // The second pad keeps slot 1 when slot 0 empties: slots do not close up, so a player's pad
    // keeps its number.
    EXPECT_TRUE(pads.Pad(1).Connected());
    EXPECT_EQ(Backend.OpenPadCount(), 1);

    VirtualPad third("Third Pad");
    Pump();
    world.Step();
    EXPECT_EQ(Backend.SlotOfInstance(third.Instance), 0) << "the lowest free slot";
    EXPECT_EQ(pads.Pad(0).Name(), "Third Pad");

    // Closing the backend reports the pads gone, so nothing stays held.
    Backend.Shutdown();
    // Shutdown only queues the disconnections; Gamepads shows them after a step.
    world.Step();
    EXPECT_EQ(pads.ConnectedCount(), 0);
}

TEST_F(SdlInputBackendTest, AShippedMappingFileTeachesSdlNewPads) {
    // The process id keeps test runs going on at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() / ("tesmora-pads-" + std::to_string(getpid()) + ".txt");
    const char* guidText = "0300000012340000abcd000000000000";
    {
        // The inner block closes the stream, and so writes the text out, before Init reads the
        // file.
        std::ofstream out(file);
        // SDL only takes lines for the platform it runs on.
        out << "# pads the game knows\n"
            << guidText << ",Tesmora Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform() << ",\n"
            << "0300000012340000ffff000000000000,Elsewhere Pad,a:b0,platform:NoSuchSystem,\n";
    }
    SdlInputSettings settings;
    settings.ControllerDatabase = file;
    // The capture has to exist before Init, or the message with the mapping count would be missed.
    LogCapture capture;
    ASSERT_TRUE(Backend.Init(settings));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guidText));
    // A fatal check, since building a std::string from a null pointer below is undefined.
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Tesmora Test Pad"), std::string::npos);
    // SDL allocates the returned text and leaves it to the caller to free with SDL_free.
    SDL_free(mapping);
    // The file holds two mappings, but the one for another platform is not counted, hence 1.
    EXPECT_TRUE(capture.HasContaining(LogLevel::Info, "1 controller mappings"));
    std::filesystem::remove(file);

    // No file is no fault: the built-in mappings serve.
    Backend.Shutdown();
    // Drops what the first run and its shutdown logged, so the count below covers just the Init
    // with the file gone.
    capture.Clear();
    settings.ControllerDatabase = file;
    EXPECT_TRUE(Backend.Init(settings));
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST(SdlInputBackend, KeyNamesFollowTheSystemKeymap) {
    // A French keymap swaps A/Q and W/Z and types "&" on the 1 key; keys SDL leaves unnamed keep the US names.
    const KeyboardLayout french = SdlInputBackend::LayoutFromKeyNames([](SDL_Scancode s) -> std::string {
        // Stands in for SDL's own key names, so the result does not depend on the keymap of the
        // machine running the test.
        switch (s) {
            case SDL_SCANCODE_A: return "Q";
            case SDL_SCANCODE_Q: return "A";
            case SDL_SCANCODE_W: return "Z";
            case SDL_SCANCODE_1: return "&";
            default: return "";
        }
    });
    EXPECT_EQ(french.Label(KeyCode::A), "Q");
    EXPECT_EQ(french.Label(KeyCode::Q), "A");
    EXPECT_EQ(french.Label(KeyCode::W), "Z");
    EXPECT_EQ(french.Label(KeyCode::Digit1), "&");
    // S and the two keys below take the default branch above, so their labels come from the US
    // layout.
    EXPECT_EQ(french.Label(KeyCode::S), "S");
    EXPECT_EQ(french.Label(KeyCode::LeftShift), "Left Shift");
    EXPECT_EQ(french.Label(KeyCode::Escape), "Esc");

    // SDL's own keymap (its US default without a window system) names the character keys, and only those.
    const KeyboardLayout system = SdlInputBackend::SystemLayout();
    for (KeyCode key : {KeyCode::A, KeyCode::Z, KeyCode::Digit5, KeyCode::Semicolon, KeyCode::Slash})
        EXPECT_EQ(system.Label(key), KeyboardLayout::UsQwerty().Label(key)) << KeyCodes::Name(key);
    // SDL has its own names for such keys, for example "Return" for Enter, so these labels must
    // come from the US layout and not from SDL.
    for (KeyCode key : {KeyCode::Space, KeyCode::Enter, KeyCode::LeftControl, KeyCode::Keypad7, KeyCode::F3})
        EXPECT_EQ(system.Label(key), KeyboardLayout::UsQwerty().Label(key)) << KeyCodes::Name(key);
}
