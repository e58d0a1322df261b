/*
 * Turns raw device state into one value per action for each player. Rebuild lays out the
 * definitions, the default maps and the players; ApplyDefaults copies the defaults into each
 * player's own maps, and those copies are what Update reads. Each Update announces pad changes,
 * offers new presses to listening assignments, frees muted elements that were let go, then sums
 * the bindings of each enabled map into action states. Action index is the shared key: the
 * definitions, _sums and every player's _states use the same order, so all of them are replaced
 * together.
 */
#include "platform/input/InputMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputAssignment.h"
#include "platform/input/InputMapsFile.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

// _userData is declared last in the class, so every other member already exists when it is handed
// the reference to this object.
InputMapping::InputMapping() : _userData(*this) {
    // The devices must be updated before the maps read them; creating them first also puts them first in the
    // engine's system order.
    if (Engine* engine = Engine::Current()) engine->GetSystem<InputSystem>();
    _lastAxes.resize(8);
    LoadFromContent();
    // Rebuild has just given every player the default maps, so the saved maps are applied on top
    // of them. Without actions or players there is nothing to apply them to.
    if (_ready) _userData.Load();
}

InputMapping::~InputMapping() = default;

// The input system is requested first so that it exists, and stands earlier in the system order,
// even when this call is what creates the service.
InputMapping* InputMapping::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    engine->GetSystem<InputSystem>();
    return &engine->GetSystem<InputMapping>();
}

// The actions file has to be read before the maps file, because ReadMaps resolves its entries
// against the definitions. The result only tells whether the actions file exists; problems inside
// either file are appended to errors, and both callers go by that list.
bool InputMapping::ReadContent(const std::filesystem::path& root, InputDefinitions& definitions,
                               std::vector<InputMapData>& defaults, std::vector<std::string>& errors) {
    const std::filesystem::path actionsPath = ContentFolder::ResourcePath(root, ActionsFile);
    const std::filesystem::path mapsPath = ContentFolder::ResourcePath(root, DefaultMapsFile);
    const std::string actionsName = ContentFolder::DisplayName(root, actionsPath);
    const std::string mapsName = ContentFolder::DisplayName(root, mapsPath);

    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(actionsPath, ec)) {
        errors.push_back(actionsName + ": missing (expected the table of input actions); input actions are off and "
                         "the engine's own axes are the only input");
        return false;
    }
    if (auto text = AtomicFile::ReadAll(actionsPath))
        if (auto json = InputMapsFile::Parse(*text, actionsName, errors))
            definitions = InputMapsFile::ReadDefinitions(*json, actionsName, errors);
    if (!std::filesystem::is_regular_file(mapsPath, ec)) {
        // Missing maps are not fatal: the actions and players still load, and bindings can still
        // come from saved maps or assignments.
        errors.push_back(mapsName + ": missing (expected the default controller maps); no action has a binding");
    } else if (auto text = AtomicFile::ReadAll(mapsPath)) {
        if (auto json = InputMapsFile::Parse(*text, mapsName, errors))
            defaults = InputMapsFile::ReadMaps(*json, definitions, mapsName, errors);
    }
    return true;
}

// Runs the same reading code as a real load but into local variables, so it needs no engine and
// changes no running service.
std::vector<std::string> InputMapping::CheckContent(const std::filesystem::path& contentRoot) {
    InputDefinitions definitions;
    std::vector<InputMapData> defaults;
    std::vector<std::string> errors;
    ReadContent(contentRoot, definitions, defaults, errors);
    return errors;
}

void InputMapping::LoadFromContent() {
    InputDefinitions definitions;
    std::vector<InputMapData> defaults;
    std::vector<std::string> errors;
    ReadContent(ContentFolder::Root(), definitions, defaults, errors);
    for (const auto& e : errors) Log::Error(e);
    Rebuild(std::move(definitions), std::move(defaults));
}

// The old definitions are replaced even if a text fails to parse: the definitions then stay empty
// and _ready turns false. Unlike the constructor, this does not load the saved maps.
bool InputMapping::LoadDefinitions(std::string_view actionsJson, std::string_view mapsJson, std::string_view source) {
    std::vector<std::string> errors;
    InputDefinitions definitions;
    std::vector<InputMapData> defaults;
    const std::string actionsName = std::string(source) + " (actions)";
    const std::string mapsName = std::string(source) + " (maps)";
    if (auto json = InputMapsFile::Parse(actionsJson, actionsName, errors))
        definitions = InputMapsFile::ReadDefinitions(*json, actionsName, errors);
    if (auto json = InputMapsFile::Parse(mapsJson, mapsName, errors))
        defaults = InputMapsFile::ReadMaps(*json, definitions, mapsName, errors);
    for (const auto& e : errors) Log::Error(e);
    Rebuild(std::move(definitions), std::move(defaults));
    return _ready;
}

// Destroys all players and default maps and builds new ones, so pointers to players, maps or
// actions obtained earlier are invalid afterwards. Custom element values and controller listeners
// survive.
void InputMapping::Rebuild(InputDefinitions definitions, std::vector<InputMapData> defaults) {
    _definitions = std::move(definitions);
    _indexByName.clear();
    _indexById.clear();
    for (std::size_t i = 0; i < _definitions.Actions.size(); ++i) {
        // emplace keeps the first entry, so if two actions share a name or an id, lookups find the
        // earlier one.
        _indexByName.emplace(_definitions.Actions[i].Name, static_cast<int>(i));
        _indexById.emplace(_definitions.Actions[i].Id, static_cast<int>(i));
    }
    // These maps are templates only. Players receive copies of their elements, so rebinding a
    // player's map never alters what ReloadDefaults restores.
    _defaults.clear();
    for (auto& d : defaults) {
        auto map = std::make_unique<ControllerMap>(d.Key, d.CategoryName, d.LayoutName);
        for (auto& e : d.Elements) map->AddElementMap(e);
        _defaults.push_back(std::move(map));
    }
    _players.clear();
    for (const auto& p : _definitions.Players) {
        auto player = std::make_unique<InputPlayer>(*this, p.Id, p.Name);
        // One state per action, in the order of Actions. Update indexes _states and _sums with the
        // same number and relies on the sizes matching.
        player->_states.resize(_definitions.Actions.size());
        ApplyDefaults(*player, nullptr);
        _players.push_back(std::move(player));
    }
    _sums.assign(_definitions.Actions.size(), 0.0f);
    _swallowed.clear();
    _ready = !_definitions.Actions.empty() && !_players.empty();
}

// Matches maps by controller, controller id, category and layout. A map the player already has
// keeps its object and only its elements are replaced, so pointers to it stay valid; player maps
// with no matching default are left as they are. A null `only` means every controller kind.
void InputMapping::ApplyDefaults(InputPlayer& player, const ControllerType* only) {
    for (const auto& d : _defaults) {
        if (d->PlayerId() != player.Id()) continue;
        if (only && d->Controller() != *only) continue;
        ControllerMap* mine = player.GetControllerMap(d->Controller(), d->ControllerId(), d->CategoryId(), d->LayoutId());
        if (!mine) {
            player._maps.push_back(std::make_unique<ControllerMap>(d->Key(), d->CategoryName(), d->LayoutName()));
            mine = player._maps.back().get();
        }
        mine->CopyElementsFrom(*d);
    }
}

const InputAction* InputMapping::GetAction(std::string_view name) const {
    const int i = ActionIndex(name);
    // Points into the definitions, so it holds only until the next Rebuild.
    return i < 0 ? nullptr : &_definitions.Actions[static_cast<std::size_t>(i)];
}

int InputMapping::ActionIndex(std::string_view name) const {
    // The map's transparent comparator lets the string_view be looked up directly, without
    // building a std::string.
    auto it = _indexByName.find(name);
    return it == _indexByName.end() ? -1 : it->second;
}

int InputMapping::ActionIndex(int id) const {
    auto it = _indexById.find(id);
    return it == _indexById.end() ? -1 : it->second;
}

InputPlayer* InputMapping::GetPlayer(int id) {
    for (auto& p : _players)
        if (p->Id() == id) return p.get();
    return nullptr;
}

InputPlayer* InputMapping::GetPlayer(std::string_view name) {
    for (auto& p : _players)
        if (p->Name() == name) return p.get();
    return nullptr;
}

// The key's player id picks the player, and the rest of the key picks the map within that player.
// An unknown player gives nullptr just as an unknown map does.
ControllerMap* InputMapping::FindMap(const ControllerMapKey& key) {
    InputPlayer* player = GetPlayer(key.PlayerId);
    return player ? player->GetControllerMap(key.Controller, key.ControllerId, key.CategoryId, key.LayoutId) : nullptr;
}

const ControllerMap* InputMapping::DefaultMap(const ControllerMapKey& key) const {
    for (const auto& d : _defaults)
        if (d->Key() == key) return d.get();
    return nullptr;
}

void InputMapping::ReloadDefaults() {
    for (auto& p : _players) ApplyDefaults(*p, nullptr);
}

void InputMapping::ReloadDefaults(int playerId, ControllerType controller) {
    if (InputPlayer* p = GetPlayer(playerId)) ApplyDefaults(*p, &controller);
}

void InputMapping::SetCustomElementValue(int controllerId, int elementId, float value) {
    // std::clamp would pass NaN through, since every comparison with it is false, and the NaN
    // would then spread into the action's sum and its smoothed value.
    if (std::isnan(value)) value = 0.0f;
    _customValues[{controllerId, elementId}] = std::clamp(value, -1.0f, 1.0f);
}

float InputMapping::CustomElementValue(int controllerId, int elementId) const {
    auto it = _customValues.find({controllerId, elementId});
    return it == _customValues.end() ? 0.0f : it->second;
}

int InputMapping::AddControllerListener(ControllerListener listener) {
    const int token = _nextToken++;
    _controllerListeners.push_back({token, std::move(listener)});
    return token;
}

// Only empties the callback and leaves the entry in place, because this may be called from inside
// a listener while NotifyControllers walks the list by index. The entry is erased at the end of
// the next NotifyControllers.
void InputMapping::RemoveControllerListener(int token) {
    for (auto& l : _controllerListeners)
        if (l.Token == token) l.Call = nullptr;
}

// Compares each slot with the connection state seen last time and reports the differences.
// _padsConnected starts all false, so pads already plugged in at startup are announced on the
// first update.
void InputMapping::NotifyControllers(InputSystem& devices) {
    const Gamepads& pads = devices.GetGamepads();
    for (int i = 0; i < Gamepads::MaxPads; ++i) {
        const bool connected = pads.Pad(i).Connected();
        bool& was = _padsConnected[static_cast<std::size_t>(i)];
        if (connected == was) continue;
        was = connected;
        // A pad plugged in with a stick already pushed must be let go before it can be taken by an assignment.
        for (int a = 0; a < Gamepad::AxisCount; ++a)
            _lastAxes[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)] =
                connected ? pads.Pad(i).GetAxis(static_cast<GamepadAxis>(a)) : 0.0f;
        // The count is taken before the calls, so a listener added by a callback does not hear the
        // change being reported, though it does hear changes in later slots.
        const std::size_t n = _controllerListeners.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (!_controllerListeners[k].Call) continue;
            // The callback is copied because it may add a listener, which can reallocate the
            // vector, or remove itself, which empties the stored function while it runs.
            auto call = _controllerListeners[k].Call;
            call(ControllerType::Joystick, i, connected);
        }
    }
    std::erase_if(_controllerListeners, [](const Listener& l) { return !l.Call; });
}

// Mutes an element that an assignment has just taken, so the press that chose a binding does not
// also trigger an action. An element already muted is not added twice. The range is stored but not
// compared, so taking one half of an axis mutes the whole axis.
void InputMapping::Swallow(const InputElementCandidate& c) {
    for (const auto& s : _swallowed)
        if (s.Controller == c.Controller && s.ControllerId == c.ControllerId && s.Type == c.Type &&
            s.ElementIndex == c.ElementIndex)
            return;
    _swallowed.push_back({c.Controller, c.ControllerId, c.Type, c.ElementIndex, c.Range});
}

bool InputMapping::IsSwallowed(ControllerType controller, int controllerId, ElementType type, int index) const {
    for (const auto& s : _swallowed)
        if (s.Controller == controller && s.ControllerId == controllerId && s.Type == type && s.ElementIndex == index)
            return true;
    return false;
}

// Unmutes an element once it is no longer held. Until then ReadBinding treats it as untouched.
void InputMapping::ReleaseSwallowed(InputSystem& devices) {
    std::erase_if(_swallowed, [&](const Swallowed& s) {
        switch (s.Controller) {
            case ControllerType::Keyboard: return !devices.GetKeyboard().GetKey(static_cast<KeyCode>(s.ElementIndex));
            case ControllerType::Mouse: return !devices.GetMouse().GetButton(static_cast<MouseButton>(s.ElementIndex));
            case ControllerType::Joystick: {
                const Gamepad& pad = devices.GetGamepads().Pad(s.ControllerId);
                // An unplugged pad cannot report a release, so its entries are dropped here;
                // otherwise they would mute the next pad in that slot.
                if (!pad.Connected()) return true;
                if (s.Type == ElementType::Button) return !pad.GetButton(static_cast<GamepadButton>(s.ElementIndex));
                // An axis counts as released below the button threshold, not at exactly 0. With
                // the default 0.5, a stick returning from 0.9 stays muted at 0.6 and is live again
                // at 0.4.
                return std::abs(pad.GetAxis(static_cast<GamepadAxis>(s.ElementIndex))) < Settings.ButtonThreshold;
            }
            case ControllerType::Custom: return true;
        }
        return true;
    });
}

// Gives one binding's share of its action this frame. Muted elements are fed to ValueFor as 0
// instead of being skipped, so they behave like released ones.
float InputMapping::ReadBinding(InputSystem& devices, const ControllerMap& map, const ActionElementMap& b) const {
    switch (map.Controller()) {
        case ControllerType::Keyboard: {
            const bool held = devices.GetKeyboard().GetKey(b.Key) &&
                              !IsSwallowed(ControllerType::Keyboard, 0, ElementType::Button, b.ElementIndex);
            return b.ValueFor(held ? 1.0f : 0.0f);
        }
        case ControllerType::Mouse: {
            const Mouse& mouse = devices.GetMouse();
            if (b.Type == ElementType::Button) {
                const bool held = mouse.GetButton(static_cast<MouseButton>(b.ElementIndex)) &&
                                  !IsSwallowed(ControllerType::Mouse, 0, ElementType::Button, b.ElementIndex);
                return b.ValueFor(held ? 1.0f : 0.0f);
            }
            // Mouse motion is already a per-frame amount and is not scaled by time. At the default
            // scale of 0.1, 4 pixels give 0.4, and 10 or more reach the limit of 1. Element 2 is
            // the vertical wheel and 3 the horizontal one.
            float v = 0.0f;
            switch (b.ElementIndex) {
                case 0: v = mouse.Delta().x * Settings.MouseAxisScale; break;
                case 1: v = mouse.Delta().y * Settings.MouseAxisScale; break;
                case 2: v = mouse.Wheel().y; break;
                case 3: v = mouse.Wheel().x; break;
                default: break;
            }
            return b.ValueFor(std::clamp(v, -1.0f, 1.0f));
        }
        case ControllerType::Joystick: {
            // One joystick map serves every pad: the strongest pad wins, so two pads never add up.
            float best = 0.0f;
            const Gamepads& pads = devices.GetGamepads();
            for (int i = 0; i < Gamepads::MaxPads; ++i) {
                const Gamepad& pad = pads.Pad(i);
                if (!pad.Connected()) continue;
                float input = 0.0f;
                if (!IsSwallowed(ControllerType::Joystick, i, b.Type, b.ElementIndex)) {
                    if (b.Type == ElementType::Button)
                        input = pad.GetButton(static_cast<GamepadButton>(b.ElementIndex)) ? 1.0f : 0.0f;
                    else
                        input = pad.GetAxis(static_cast<GamepadAxis>(b.ElementIndex));
                }
                // Strength is compared after ValueFor, on what the binding really yields, and the
                // sign is kept: pads giving 0.3 and -0.8 result in -0.8. On a tie the lower slot
                // wins.
                const float v = b.ValueFor(input);
                if (std::abs(v) > std::abs(best)) best = v;
            }
            return best;
        }
        case ControllerType::Custom: return b.ValueFor(CustomElementValue(map.ControllerId(), b.ElementIndex));
    }
    return 0.0f;
}

// Collects everything pressed or moved this frame once, then offers the same set to each listening
// assignment. The list of assignments is copied, because their callbacks may start or stop others
// during the loop.
void InputMapping::PollAssignments(InputSystem& devices) {
    std::vector<InputAssignment*> listening = InputAssignment::Listening();
    if (listening.empty()) return;
    InputAssignment::Pressed pressed;
    for (KeyCode key : devices.GetKeyboard().KeysDownThisFrame()) {
        InputElementCandidate c;
        c.Controller = ControllerType::Keyboard;
        c.Type = ElementType::Button;
        c.Key = key;
        c.ElementIndex = static_cast<int>(key);
        pressed.Buttons.push_back(c);
    }
    const Mouse& mouse = devices.GetMouse();
    for (int b = 0; b < Mouse::ButtonCount; ++b)
        if (mouse.GetButtonDown(static_cast<MouseButton>(b))) {
            InputElementCandidate c;
            c.Controller = ControllerType::Mouse;
            c.Type = ElementType::Button;
            c.ElementIndex = b;
            pressed.Buttons.push_back(c);
        }
    const Gamepads& pads = devices.GetGamepads();
    for (int i = 0; i < Gamepads::MaxPads; ++i) {
        const Gamepad& pad = pads.Pad(i);
        if (!pad.Connected()) continue;
        for (int b = 0; b < Gamepad::ButtonCount; ++b)
            if (pad.GetButtonDown(static_cast<GamepadButton>(b))) {
                InputElementCandidate c;
                c.Controller = ControllerType::Joystick;
                c.ControllerId = i;
                c.Type = ElementType::Button;
                c.ElementIndex = b;
                pressed.Buttons.push_back(c);
            }
        for (int a = 0; a < Gamepad::AxisCount; ++a) {
            const float now = pad.GetAxis(static_cast<GamepadAxis>(a));
            const float before = _lastAxes[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)];
            // Any change is passed on with both its old and new position, so the assignment can
            // judge whether the axis really was pushed. An axis held still is not reported,
            // however far it is tilted.
            if (now != before) pressed.Axes.push_back({i, a, before, now});
        }
    }
    std::vector<InputElementCandidate> swallow;
    for (InputAssignment* a : listening) {
        // An earlier assignment's callback may have destroyed or stopped this one.
        const auto& still = InputAssignment::Listening();
        // Only the pointer value is compared, so a destroyed assignment is never dereferenced.
        if (std::find(still.begin(), still.end(), a) == still.end()) continue;
        a->Poll(*this, pressed, swallow);
    }
    // Muting waits until all assignments have been polled, and still takes effect before Update
    // reads any binding this frame.
    for (const auto& c : swallow) Swallow(c);
}

// The order matters. NotifyControllers resets the axis baseline of a new pad before
// PollAssignments compares against it, and muting happens before bindings are read. A freshly
// muted element is still held, so ReleaseSwallowed keeps it.
void InputMapping::Update(InputSystem& devices) {
    NotifyControllers(devices);
    PollAssignments(devices);
    ReleaseSwallowed(devices);

    const float dt = Time::UnscaledDeltaTime();
    const float threshold = Settings.ButtonThreshold;
    for (auto& player : _players) {
        std::fill(_sums.begin(), _sums.end(), 0.0f);
        for (const auto& map : player->_maps) {
            if (!map->Enabled) continue;
            for (const auto& binding : map->ElementMaps()) {
                const int i = ActionIndex(binding.ActionId);
                // Bindings of one action add up across all enabled maps, so opposite keys at +1
                // and -1 cancel to 0. A binding whose action is not defined is ignored.
                if (i >= 0) _sums[static_cast<std::size_t>(i)] += ReadBinding(devices, *map, binding);
            }
        }
        for (std::size_t i = 0; i < player->_states.size(); ++i) {
            auto& s = player->_states[i];
            // The clamp comes after summing: a key at 1 plus a stick at 0.6 gives 1, not 1.6.
            const float raw = std::clamp(_sums[i], -1.0f, 1.0f);
            // Last frame's flags must be saved before they are overwritten, as the difference
            // between the two is what marks a press or a release. Positive and Negative are
            // tracked separately because Held stays true when an axis flips from 1 to -1 within
            // one frame.
            s.WasHeld = s.Held;
            s.WasPositive = s.Positive;
            s.WasNegative = s.Negative;
            s.Raw = raw;
            s.Held = std::abs(raw) >= threshold;
            s.Positive = raw >= threshold;
            s.Negative = raw <= -threshold;
            // Opposite signs make the product negative. With raw at -1 and Smoothed at 0.6, the
            // value drops to 0 first and then starts moving towards -1 in the same frame.
            if (Settings.AxisSnap && raw * s.Smoothed < 0.0f) s.Smoothed = 0.0f;
            // Sensitivity applies while the input is further from 0 than the smoothed value,
            // gravity otherwise. At rate 3 and a 1/60 s frame each step is 0.05, so going from 0
            // to 1 takes 20 frames.
            const float rate = std::abs(raw) > std::abs(s.Smoothed) ? Settings.AxisSensitivity : Settings.AxisGravity;
            s.Smoothed = Mathf::MoveTowards(s.Smoothed, raw, rate * dt);
        }
    }

    // Stored last, so that the next frame's PollAssignments sees these positions as the earlier
    // ones. Empty slots hold 0.
    const Gamepads& pads = devices.GetGamepads();
    for (int i = 0; i < Gamepads::MaxPads; ++i)
        for (int a = 0; a < Gamepad::AxisCount; ++a)
            _lastAxes[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)] =
                pads.Pad(i).Connected() ? pads.Pad(i).GetAxis(static_cast<GamepadAxis>(a)) : 0.0f;
}

}  // namespace platform
