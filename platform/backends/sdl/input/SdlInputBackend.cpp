/*
 * Translates SDL events into InputEvent values and keeps the little state that takes: open pads,
 * fingers that are down, the window size and the last pointer position. HandleEvent picks a
 * converter by event type and hands the result to Emit, which passes it to the sink or to
 * InputSystem. Pads and fingers are known to SDL by ids of its own, so both are matched to small
 * slot numbers that stay fixed while the device or finger is present. Pads are ignored until Init
 * has started the controller subsystem. BeginFrame works the other way, carrying the model's
 * cursor flags to SDL.
 */
#include "platform/backends/sdl/input/SdlInputBackend.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace platform {

namespace {

// SDL's controller buttons in its own numbering, by the pad model's button of the same place.
struct PadButtonPair {
    SDL_GameControllerButton Sdl;
    GamepadButton Button;
};
// Searched from the top by PadButtonFromSdl, so the order carries no meaning. An SDL button
// without a row here yields no event.
constexpr PadButtonPair PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
};

// SDL calls the two side buttons X1 and X2; they become Back and Forward. Further buttons give
// nullopt and the caller sends nothing.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return std::nullopt;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend() = default;

// The sink is replaced by a function that does nothing rather than by an empty one, because Emit
// treats an empty sink as a request to use InputSystem::Send. This has to come before Shutdown,
// which emits a disconnect for each open pad.
SdlInputBackend::~SdlInputBackend() {
    // No events from the destructor: whoever receives them may already be gone.
    _sink = [](const InputEvent&) {};
    Shutdown();
}

// The layout and touch support are set up before the pad checks, so they apply even when pads are
// disabled or SDL refuses them.
bool SdlInputBackend::Init(const SdlInputSettings& settings) {
    _acceptMouseMadeTouches = settings.AcceptMouseMadeTouches;
    ApplyLayout();
    if (InputSystem* input = InputSystem::Current(); input && SDL_GetNumTouchDevices() > 0)
        input->GetTouches().SetSupported(true);
    // SDL counts subsystem starts. Returning early when pads are already open keeps that count at
    // one, matching the single quit in Shutdown.
    if (!settings.EnablePads || _padsOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Input: game pads are unavailable, SDL could not start its controller support: ") +
                   SDL_GetError());
        return false;
    }
    // From here Init succeeds whatever happens to the mapping file, since SDL's built-in mappings
    // remain usable.
    _padsOpen = true;
    std::filesystem::path database = settings.ControllerDatabase;
    if (!database.empty() && database.is_relative()) database = SceneManager::ContentRoot() / database;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so an absent
    // file is skipped without a log line.
    if (!database.empty() && std::filesystem::is_regular_file(database, ec)) {
        const std::string path = database.string();
        // Returns the number of mappings added, or -1 on failure; zero is therefore logged as a
        // success.
        const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
        if (added < 0)
            Log::Error("Input: controller mappings '" + path + "' could not be read (" + SDL_GetError() +
                       "); only SDL's built-in pad mappings are used");
        else
            Log::Info("Input: " + std::to_string(added) + " controller mappings added from '" + path + "'");
    }
    return true;
}

// A second call finds no controllers and _padsOpen false, so it neither emits anything nor quits
// the subsystem again.
void SdlInputBackend::Shutdown() {
    for (int slot = 0; slot < Gamepads::MaxPads; ++slot) {
        Pad& pad = _pads[static_cast<std::size_t>(slot)];
        if (!pad.Controller) continue;
        // Sent while the slot is still filled, so a receiver that calls SlotOfInstance during the
        // event still finds the pad.
        Emit(InputEvent::PadDisconnect(slot));
        SDL_GameControllerClose(pad.Controller);
        pad = Pad{};
    }
    // A motion or lift that arrives later for one of these fingers finds no entry, and OnTouch
    // drops it.
    _fingers.clear();
    if (_padsOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _padsOpen = false;
}

void SdlInputBackend::SetSink(Sink sink) { _sink = std::move(sink); }

// Negative sizes become 0, which ScaleOfPoints and OnTouch read as "size not known yet".
void SdlInputBackend::SetWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixelWidth = std::max(pixelWidth, 0);
    _pixelHeight = std::max(pixelHeight, 0);
}

// Both applied flags start as empty optionals, which differ from true and from false, so the first
// frame with video running pushes both settings to SDL.
void SdlInputBackend::BeginFrame() {
    InputSystem* input = InputSystem::Current();
    // Leaving before the flags are recorded means the settings are still applied once an input
    // system and video exist.
    if (!input || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    const Mouse& mouse = input->GetMouse();
    if (_appliedVisible != mouse.CursorVisible()) {
        SDL_ShowCursor(mouse.CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
        _appliedVisible = mouse.CursorVisible();
    }
    if (_appliedLocked != mouse.CursorLocked()) {
        if (SDL_SetRelativeMouseMode(mouse.CursorLocked() ? SDL_TRUE : SDL_FALSE) != 0)
            Log::Warning(std::string("Input: the pointer could not be ") +
                         (mouse.CursorLocked() ? "locked" : "freed") + ": " + SDL_GetError());
        // Recorded even when SDL refused, so a refusal is logged once per change and not on each
        // frame.
        _appliedLocked = mouse.CursorLocked();
    }
}

// Single exit for translated events; the sink is looked up per event, so SetSink takes effect from
// the next one.
void SdlInputBackend::Emit(const InputEvent& event) {
    if (_sink)
        _sink(event);
    else
        InputSystem::Send(event);
}

// Recognised input returns true even when nothing is emitted, for example for an unmapped key or a
// pad without a slot.
bool SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The keyboard model keeps held keys itself; the system's auto-repeat is not a new press.
            if (event.key.repeat) return true;
            // Keys are matched by scancode, the physical position, so the active keymap changes
            // their labels but not their codes.
            if (auto key = KeyFromScancode(event.key.keysym.scancode))
                Emit(event.type == SDL_KEYDOWN ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key));
            return true;
        }
        case SDL_KEYMAPCHANGED: ApplyLayout(); return true;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A tap also arrives as a synthetic click; the touch itself is already counted. While the pointer
            // plays a finger, its own buttons are that finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || _acceptMouseMadeTouches) return true;
            if (auto button = MouseButtonFromSdl(event.button.button))
                Emit(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MousePress(*button)
                                                       : InputEvent::MouseRelease(*button));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // The precise values keep fractions of a notch, which smooth-scrolling devices report.
            Vector2 notches(event.wheel.preciseX, event.wheel.preciseY);
            // "Natural" scrolling reports the fingers' direction; the model wants the wheel's.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != Vector2::Zero()) Emit(InputEvent::MouseScroll(notches));
            return true;
        }
        // SDL fills "which" differently in these two events: a device index when a pad is added,
        // an instance id when it is removed.
        case SDL_CONTROLLERDEVICEADDED: OnPadAdded(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: OnPadRemoved(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The slot is -1 for a pad that was never opened, for instance because all slots were
            // taken; its buttons are then dropped.
            const int slot = SlotOfInstance(event.cbutton.which);
            const auto button = PadButtonFromSdl(event.cbutton.button);
            if (slot >= 0 && button)
                Emit(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PadPress(slot, *button)
                                                            : InputEvent::PadRelease(slot, *button));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOfInstance(event.caxis.which);
            const auto axis = PadAxisFromSdl(event.caxis.axis);
            if (slot >= 0 && axis) Emit(InputEvent::PadMoveAxis(slot, *axis, PadAxisValue(*axis, event.caxis.value)));
            return true;
        }
        case SDL_JOYDEVICEADDED: {
            // Pads with a standard mapping arrive again as controllers; the rest cannot be read by button name.
            if (_padsOpen && !SDL_IsGameController(event.jdevice.which)) {
                const char* name = SDL_JoystickNameForIndex(event.jdevice.which);
                Log::Info(std::string("Input: '") + (name ? name : "unnamed joystick") +
                          "' has no standard pad mapping and is not used");
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnTouch(event.tfinger); return true;
        // Size changes are taken in here but still return false; of the window events, just the
        // loss of focus counts as input.
        case SDL_WINDOWEVENT: OnWindowEvent(event.window); return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        default: return false;
    }
}

void SdlInputBackend::OnWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Emit(InputEvent::LoseFocus());
        return;
    }
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    // The event's own size, in points, is the fallback for when the window id no longer resolves
    // to a window.
    int w = event.data1, h = event.data2, pw = w, ph = h;
    if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        if (pw <= 0 || ph <= 0) pw = w, ph = h;   // not a GL window: points are pixels
    }
    SetWindowSize(w, h, pw, ph);
}

// Pixels per point on each axis. A 1280x720 window with a 2560x1440 drawable gives (2, 2); while a
// size is unknown the scale is 1.
Vector2 SdlInputBackend::ScaleOfPoints() const {
    if (_width <= 0 || _height <= 0 || _pixelWidth <= 0 || _pixelHeight <= 0) return Vector2(1.0f, 1.0f);
    return Vector2(static_cast<float>(_pixelWidth) / static_cast<float>(_width),
                   static_cast<float>(_pixelHeight) / static_cast<float>(_height));
}

// Scales first and flips y afterwards, because the flip uses the height in pixels. With a scale of
// 2 and 1440 pixels of height, the point (50, 100) becomes (100, 1240).
Vector2 SdlInputBackend::PointToPixels(float x, float y) const {
    const Vector2 scale = ScaleOfPoints();
    return Vector2(x * scale.x, static_cast<float>(_pixelHeight) - y * scale.y);
}

void SdlInputBackend::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || _acceptMouseMadeTouches) return;
    if (SDL_GetRelativeMouseMode()) {
        // A locked pointer stays put in SDL's coordinates; the model still wants to see it travel.
        const Vector2 scale = ScaleOfPoints();
        // Only y is negated, since SDL's y grows downward. At a scale of 2, a motion of xrel 5 and
        // yrel 3 moves the pointer by (10, -6).
        _pointer += Vector2(static_cast<float>(event.xrel) * scale.x, -static_cast<float>(event.yrel) * scale.y);
    } else {
        // The absolute position replaces what was accumulated while locked, so the first motion
        // after unlocking brings the pointer back to SDL's coordinates.
        _pointer = PointToPixels(static_cast<float>(event.x), static_cast<float>(event.y));
    }
    Emit(InputEvent::MouseMoveTo(_pointer));
}

// Opens the pad, then gives it the lowest free slot. Each path that does not keep the controller
// has to close it again, because SDL counts how often it is opened.
void SdlInputBackend::OnPadAdded(int deviceIndex) {
    if (!_padsOpen) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Input: pad " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
        return;
    }
    // A device index shifts as pads come and go, so the instance id is what later events are
    // matched by.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (SlotOfInstance(instance) >= 0) {   // already open (reported twice at start): drop the extra reference
        SDL_GameControllerClose(controller);
        return;
    }
    const char* sdlName = SDL_GameControllerName(controller);
    std::string name = sdlName ? sdlName : "";
    // With slots 0 and 2 taken, a new pad gets slot 1; existing pads never move.
    auto free = std::find_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.Controller == nullptr; });
    if (free == _pads.end()) {
        Log::Warning("Input: pad '" + name + "' is not used, " + std::to_string(Gamepads::MaxPads) +
                     " pads are connected already");
        SDL_GameControllerClose(controller);
        return;
    }
    // The slot is filled before the connect event goes out, so a receiver can already look the pad
    // up.
    free->Controller = controller;
    free->Instance = instance;
    Emit(InputEvent::PadConnect(static_cast<int>(free - _pads.begin()), std::move(name)));
}

// Pads that never got a slot are ignored, so a disconnect is sent only for a pad that was reported
// connected.
void SdlInputBackend::OnPadRemoved(SDL_JoystickID instance) {
    const int slot = SlotOfInstance(instance);
    if (slot < 0) return;
    Pad& pad = _pads[static_cast<std::size_t>(slot)];
    Emit(InputEvent::PadDisconnect(slot));
    SDL_GameControllerClose(pad.Controller);
    pad = Pad{};
}

// Turns SDL's finger ids into small touch ids and fractions of the window into pixels. In an
// 800x600 drawable, a finger at (0.25, 0.25) from the top left lands at (200, 450) from the bottom
// left.
void SdlInputBackend::OnTouch(const SDL_TouchFingerEvent& event) {
    // Touches SDL makes up from the mouse would count every click twice (unless the pointer plays the finger).
    if (event.touchId == SDL_MOUSE_TOUCHID && !_acceptMouseMadeTouches) return;
    // A touch can come before any size was set; without this the position would collapse to (0,
    // 0).
    if (_pixelWidth <= 0 || _pixelHeight <= 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
            int w = 0, h = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GL_GetDrawableSize(window, &pw, &ph);
            if (pw <= 0 || ph <= 0) pw = w, ph = h;
            SetWindowSize(w, h, pw, ph);
        }
    }
    // Finger coordinates are fractions of the window, y down.
    const Vector2 position(event.x * static_cast<float>(_pixelWidth),
                           (1.0f - event.y) * static_cast<float>(_pixelHeight));
    // The device is compared as well as the finger, since finger ids need only be distinct within
    // one touch device.
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) {
        return f.Device == event.touchId && f.Finger == event.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        // A repeated down for a finger already held must not take a second id.
        if (it != _fingers.end()) return;
        // The lowest id not in use, so the first finger is always touch 0.
        int id = 0;
        while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.Id == id; })) ++id;
        // With ids 0 and 2 held, the new finger gets 1.
        _fingers.push_back({event.touchId, event.fingerId, id});
        Emit(InputEvent::TouchBegin(id, position));
        return;
    }
    // Motion and lift count only for a finger whose down was seen, so each TouchMove and TouchEnd
    // follows a TouchBegin.
    if (it == _fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        Emit(InputEvent::TouchMove(it->Id, position));
        return;
    }
    // Copied out first because erase invalidates the iterator. The finger is gone from the list
    // before the end event is sent, so ActiveFingerCount no longer includes it.
    const int id = it->Id;
    _fingers.erase(it);
    Emit(InputEvent::TouchEnd(id, position));
}

// Does nothing without a current input system; the layout is then applied at the next keymap
// change or Init that finds one.
void SdlInputBackend::ApplyLayout() {
    if (InputSystem* input = InputSystem::Current()) input->GetKeyboard().SetLayout(SystemLayout());
}

KeyboardLayout SdlInputBackend::SystemLayout() {
    return LayoutFromKeyNames([](SDL_Scancode scancode) -> std::string {
        // Keys without a character have the SDLK_SCANCODE_MASK bit in their keycode. Return, Tab,
        // Escape and Space lie at or below SDLK_SPACE, while Delete lies above it and needs its
        // own test.
        const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
        // Only keys that type a character differ between layouts; SDL's names of the others ("Return", "Left
        // GUI") are not the names players know.
        if ((key & SDLK_SCANCODE_MASK) != 0 || key <= SDLK_SPACE || key == SDLK_DELETE) return {};
        const char* name = SDL_GetKeyName(key);
        return name ? name : "";
    });
}

// Taking the name lookup as a function lets a layout be built without SDL's live keymap.
KeyboardLayout SdlInputBackend::LayoutFromKeyNames(const std::function<std::string(SDL_Scancode)>& keyName) {
    KeyboardLayout layout;
    layout.SetName("System");
    for (KeyCode key : KeyCodes::All()) {
        std::string name = keyName(static_cast<SDL_Scancode>(key));
        // An empty name sets no label, which leaves the layout's default for that key.
        if (!name.empty()) layout.SetLabel(key, std::move(name));
    }
    return layout;
}

std::optional<KeyCode> SdlInputBackend::KeyFromScancode(SDL_Scancode scancode) {
    // Both number keys by the USB usage table, so a scancode is the key code.
    const int code = static_cast<int>(scancode);
    // The range is checked before the cast, then IsValid rejects gaps inside the range.
    if (code <= 0 || code >= KeyCodeLimit) return std::nullopt;
    const auto key = static_cast<KeyCode>(code);
    if (!KeyCodes::IsValid(key)) return std::nullopt;
    return key;
}

std::optional<GamepadButton> SdlInputBackend::PadButtonFromSdl(int sdlButton) {
    for (const auto& pair : PadButtons)
        if (pair.Sdl == sdlButton) return pair.Button;
    return std::nullopt;
}

std::optional<GamepadAxis> SdlInputBackend::PadAxisFromSdl(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Triggers return before the sign flip and lose any negative part. A LeftY of 16384 becomes about
// -0.5, meaning half way down; a RightX of 16384 stays about 0.5.
float SdlInputBackend::PadAxisValue(GamepadAxis axis, int16_t sdlValue) {
    // SDL's range is -32768..32767; dividing by 32767 and clamping makes both ends exactly full deflection.
    const float v = std::clamp(static_cast<float>(sdlValue) / 32767.0f, -1.0f, 1.0f);
    if (Gamepad::IsTrigger(axis)) return std::max(v, 0.0f);
    // SDL's sticks grow downward; the model's y grows up.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) return -v;
    return v;
}

// The controller check matters because an empty slot holds instance -1, and a search for -1 would
// otherwise match it.
int SdlInputBackend::SlotOfInstance(SDL_JoystickID instance) const {
    for (std::size_t i = 0; i < _pads.size(); ++i)
        if (_pads[i].Controller && _pads[i].Instance == instance) return static_cast<int>(i);
    return -1;
}

int SdlInputBackend::OpenPadCount() const {
    return static_cast<int>(std::count_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.Controller; }));
}

}  // namespace platform
