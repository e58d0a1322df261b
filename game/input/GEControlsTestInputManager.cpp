/*
 * Turns control callbacks into readable lines, so that a working control can be told from a silent
 * one. Values and held buttons pass through ShowLine to the on-screen console, with numbers first
 * formatted by ShowVector or ShowValue; first presses and releases go straight to the log. The
 * only state is one flag per stick, which keeps a resting stick from filling the console.
 */
#include "game/input/GEControlsTestInputManager.h"

#include <string_view>

#include <fmt/format.h>

#include "game/debug/ConsoleHelper.h"
#include "game/debug/DebugHelper.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

// Joysticks report every frame, so the line is built in a fixed buffer: a held stick costs no allocation.
constexpr size_t ControlsTestLineSize = 128;

// Asks for the console before every line, so no callback depends on Start or on another callback
// having run first. If there is still no console, the line is dropped.
void ShowLine(std::string_view line) {
    DebugHelper::InstantiateOnScreenConsole(GEControlsTestInputManager::ConsoleFontSize);
    if (ConsoleHelper* console = DebugHelper::Console()) console->AddMessage(line);
}

void ShowVector(std::string_view label, platform::Vector2 value) {
    char buffer[ControlsTestLineSize];
    // format_to_n writes no more than the buffer holds but returns the full length the text would
    // need, hence the clamp below: a line of 150 characters is shown as its first 128. No
    // terminator is written, so the view carries the length. A value of (0.5, -1) reads "(0.50,
    // -1.00)".
    const auto result = fmt::format_to_n(buffer, sizeof buffer, "<b>{}</b> : ({:.2f}, {:.2f})", label, value.x, value.y);
    ShowLine(std::string_view(buffer, result.size < sizeof buffer ? result.size : sizeof buffer));
}

void ShowValue(std::string_view label, float value) {
    char buffer[ControlsTestLineSize];
    // Without a precision, fmt prints the shortest text that reads back as the same float, so 0.5
    // shows as "0.5" and not "0.50".
    const auto result = fmt::format_to_n(buffer, sizeof buffer, "<b>{}</b> : {}", label, value);
    ShowLine(std::string_view(buffer, result.size < sizeof buffer ? result.size : sizeof buffer));
}

}  // namespace

void GEControlsTestInputManager::Start() { platform::Time::SetTargetFrameRate(TestFrameRate); }

// A stick sends its value every frame; at rest it reports its zero once, so an idle test screen stays quiet.
void GEControlsTestInputManager::LeftJoystickMovement(platform::Vector2 movement) {
    // The flag starts false, so the first zero is shown. For the values 0, 0, (0.5, 0), 0, 0 the
    // console gets the first, third and fourth.
    if (movement == platform::Vector2() && _leftAtRest) return;
    _leftAtRest = movement == platform::Vector2();
    ShowVector("left joystick", movement);
}
void GEControlsTestInputManager::RightJoystickMovement(platform::Vector2 movement) {
    // Has its own flag, so one stick at rest does not silence the other.
    if (movement == platform::Vector2() && _rightAtRest) return;
    _rightAtRest = movement == platform::Vector2();
    ShowVector("right joystick", movement);
}
// Axes have no rest check: a zero is shown as often as it is sent.
void GEControlsTestInputManager::HorizontalAxisPressed(float value) { ShowValue("horizontal movement", value); }
void GEControlsTestInputManager::VerticalAxisPressed(float value) { ShowValue("vertical movement", value); }

void GEControlsTestInputManager::APressed() { ShowLine("Button A Pressed"); }
void GEControlsTestInputManager::BPressed() { ShowLine("Button B Pressed"); }
void GEControlsTestInputManager::XPressed() { ShowLine("Button X Pressed"); }
void GEControlsTestInputManager::YPressed() { ShowLine("Button Y Pressed"); }
void GEControlsTestInputManager::RTPressed() { ShowLine("Button RT Pressed"); }

void GEControlsTestInputManager::APressedFirstTime() { platform::Log::Info("Button A Pressed for the first time"); }
void GEControlsTestInputManager::BPressedFirstTime() { platform::Log::Info("Button B Pressed for the first time"); }
void GEControlsTestInputManager::XPressedFirstTime() { platform::Log::Info("Button X Pressed for the first time"); }
void GEControlsTestInputManager::YPressedFirstTime() { platform::Log::Info("Button Y Pressed for the first time"); }
void GEControlsTestInputManager::RTPressedFirstTime() { platform::Log::Info("Button RT Pressed for the first time"); }

void GEControlsTestInputManager::AReleased() { platform::Log::Info("Button A Released"); }
void GEControlsTestInputManager::BReleased() { platform::Log::Info("Button B Released"); }
void GEControlsTestInputManager::XReleased() { platform::Log::Info("Button X Released"); }
void GEControlsTestInputManager::YReleased() { platform::Log::Info("Button Y Released"); }
void GEControlsTestInputManager::RTReleased() { platform::Log::Info("Button RT Released"); }

// The arrows report only their first press and their release; unlike A to RT, they have no held
// callback that writes to the console.
void GEControlsTestInputManager::LeftPressedFirstTime() { platform::Log::Info("Button Left Pressed for the first time"); }
void GEControlsTestInputManager::UpPressedFirstTime() { platform::Log::Info("Button Up Pressed for the first time"); }
void GEControlsTestInputManager::DownPressedFirstTime() { platform::Log::Info("Button Down Pressed for the first time"); }
void GEControlsTestInputManager::RightPressedFirstTime() {
    platform::Log::Info("Button Right Pressed for the first time");
}

void GEControlsTestInputManager::LeftReleased() { platform::Log::Info("Button Left Released"); }
void GEControlsTestInputManager::UpReleased() { platform::Log::Info("Button Up Released"); }
void GEControlsTestInputManager::DownReleased() { platform::Log::Info("Button Down Released"); }
void GEControlsTestInputManager::RightReleased() { platform::Log::Info("Button Right Released"); }

}  // namespace GameEngine
