#pragma once
// Turns SDL's device events into the engine's input events: scancodes into physical keys (with the system keymap's
// key names for display), mouse buttons, motion and wheel, game pads through SDL's standard controller mapping with
// hot-plug, and fingers on a touch screen. Positions become window pixels with the origin bottom left, y up.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/Gamepads.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyboardLayout.h"
#include "platform/input/Mouse.h"
#include "platform/math/Vector2.h"

namespace platform {

struct SdlInputSettings {
    /// Controller mapping database (one SDL mapping line per pad model) loaded at Init when the file exists;
    /// a relative path is taken from the content folder (SceneManager::ContentRoot); empty loads none.
    std::filesystem::path ControllerDatabase = "resources/Input/ControllerMappings.txt";
    /// Whether Init opens SDL's game controller subsystem (pads); off leaves pads out entirely.
    bool EnablePads = true;
    /// Tests only: take the touches SDL makes from the pointer (SDL_HINT_MOUSE_TOUCH_EVENTS) as fingers and drop
    /// the pointer's own motion and buttons, so a pointer driven on a virtual display plays one finger. Off (the
    /// game), such touches are dropped: they would count every click twice.
    bool AcceptMouseMadeTouches = false;
};

class SdlInputBackend {
public:
    using Sink = std::function<void(const InputEvent&)>;

    // Events go to the current engine's input system (InputSystem::Send) until SetSink names another receiver.
    SdlInputBackend();
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Opens the game controller subsystem and loads the mapping database; false (one error line) when SDL refuses,
    // keyboard, mouse and touch still work. Pads present at start arrive as device-added events.
    bool Init(const SdlInputSettings& settings = {});
    // Closes every pad (each reported disconnected) and the subsystem. Also done by the destructor.
    void Shutdown();

    // Where translated events go; an empty sink restores the current engine's input system.
    void SetSink(Sink sink);

    // The window size in SDL's coordinates (points) and in drawable pixels; touches and the pointer are scaled from
    // the one to the other. Size-changed window events update it from the window when it exists.
    void SetWindowSize(int width, int height, int pixelWidth, int pixelHeight);

    // Once per frame before the events are pumped: applies the mouse's cursor flags (shown, locked) to SDL when
    // they changed.
    void BeginFrame();
    // One SDL event; events that are not input are ignored. Returns true when the event was input (used or not).
    bool HandleEvent(const SDL_Event& event);

    // The keyboard's display names from SDL's current keymap (US names for keys SDL leaves unnamed). Applied to the
    // current engine's keyboard at Init and whenever the keymap changes.
    static KeyboardLayout SystemLayout();
    // Builds a layout from a keymap: `keyName` gives the name SDL prints for a scancode's key ("" for none).
    static KeyboardLayout LayoutFromKeyNames(const std::function<std::string(SDL_Scancode)>& keyName);

    // The physical key of an SDL scancode; none for scancodes the keyboard model does not know.
    static std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);
    // The standard-layout button of an SDL controller button; none for buttons outside it (paddles, touchpad).
    static std::optional<GamepadButton> PadButtonFromSdl(int sdlButton);
    // The axis of an SDL controller axis, and its value in the pad model's range: sticks -1..1 with y up,
    // triggers 0..1.
    static std::optional<GamepadAxis> PadAxisFromSdl(int sdlAxis);
    static float PadAxisValue(GamepadAxis axis, int16_t sdlValue);

    // The pad slot of an SDL joystick instance id, or -1.
    int SlotOfInstance(SDL_JoystickID instance) const;
    int OpenPadCount() const;
    // Touch ids in use (finger down), for tests.
    int ActiveFingerCount() const { return static_cast<int>(_fingers.size()); }

private:
    struct Pad {
        SDL_GameController* Controller = nullptr;
        SDL_JoystickID Instance = -1;
    };
    struct Finger {
        SDL_TouchID Device = 0;
        SDL_FingerID Finger = 0;
        int Id = 0;
    };

    void Emit(const InputEvent& event);
    void ApplyLayout();
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnPadAdded(int deviceIndex);
    void OnPadRemoved(SDL_JoystickID instance);
    void OnTouch(const SDL_TouchFingerEvent& event);
    Vector2 PointToPixels(float x, float y) const;
    Vector2 ScaleOfPoints() const;

    Sink _sink;
    bool _padsOpen = false;
    bool _acceptMouseMadeTouches = false;
    std::array<Pad, Gamepads::MaxPads> _pads{};
    std::vector<Finger> _fingers;
    int _width = 0, _height = 0, _pixelWidth = 0, _pixelHeight = 0;
    Vector2 _pointer;                // pixels; the last position fed, moved on by relative motion while locked
    std::optional<bool> _appliedVisible;
    std::optional<bool> _appliedLocked;
};

}  // namespace platform
