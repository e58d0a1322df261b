/*
 * Runs one rebinding session from Start to a single end: a binding, the time-out or a stop. Start
 * checks the target, notes the clock and enters the object in the shared Listening list. Poll then
 * looks the map up again by key, gathers the fresh presses of the map's controller kind, and gives
 * the first one that passes the filter to Accept, which writes it into the map. Each ending leaves
 * the list and clears the listening flag before the callbacks run, so a callback may start a new
 * session.
 */
#include "platform/input/InputAssignment.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputMapping.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace platform {

std::string InputElementCandidate::IdentifierName() const {
    if (Controller == ControllerType::Keyboard) return std::string(KeyCodes::Name(Key));
    return std::string(InputMappingNames::Of(Type)) + " " + std::to_string(ElementIndex);
}

ActionElementMap InputElementCandidate::ToElementMap() const {
    ActionElementMap m;
    m.Type = Type;
    m.ElementIndex = ElementIndex;
    m.Key = Key;
    // Only axes carry a half or full range; for other elements whatever the candidate holds is
    // replaced by Positive.
    m.Range = Type == ElementType::Axis ? Range : AxisRange::Positive;
    return m;
}

std::vector<InputAssignment*>& InputAssignment::Listening() {
    static std::vector<InputAssignment*> listening;
    return listening;
}

InputAssignment::InputAssignment() = default;

InputAssignment::~InputAssignment() {
    // Takes the raw pointer out of the shared list before it dangles. No callback runs here, not
    // even OnStopped.
    std::erase(Listening(), this);
}

double InputAssignment::Now() const {
    // Read afresh on each call, while _startTime was taken once; switching UseRealTime during a
    // session would subtract times of two different clocks.
    return Options.UseRealTime ? Time::RealTimeExact() : Time::GameTimeExact();
}

float InputAssignment::TimeRemaining() const {
    if (!_listening) return 0.0f;
    if (Options.TimeoutSeconds <= 0.0f) return Mathf::Infinity;
    // With a 5 s time-out and 1.5 s gone this gives 3.5; past the end it stays at 0 until the next
    // Poll ends the session.
    return std::max(0.0f, Options.TimeoutSeconds - static_cast<float>(Now() - _startTime));
}

bool InputAssignment::Start(const InputAssignmentTarget& target) {
    // The old session ends, with its OnStopped call, before the new target is checked, so it is
    // gone even if this Start then returns false.
    if (_listening) Stop();
    InputMapping* service = InputMapping::Current();
    if (!target.Map) {
        Log::Error("Input assignment: no controller map to bind into (expected the map being edited)");
        return false;
    }
    if (!service || !service->GetAction(target.ActionId)) {
        Log::Error("Input assignment: no action with id " + std::to_string(target.ActionId) +
                   " (expected an action of the input actions table)");
        return false;
    }
    if (target.Map->Controller() == ControllerType::Custom) {
        Log::Error("Input assignment: custom controller maps are set by code, not by the player (expected a "
                   "keyboard, mouse or joystick map)");
        return false;
    }
    _target = target;
    // Poll finds the map through this key rather than through the pointer in the target, which may
    // be stale after the maps are rebuilt.
    _mapKey = target.Map->Key();
    _listening = true;
    _startTime = Now();
    Listening().push_back(this);
    return true;
}

void InputAssignment::Stop() {
    if (!_listening) return;
    Finish(InputAssignmentEnd::Stopped);
}

void InputAssignment::RemoveAllListeners() {
    ElementFilter = nullptr;
    OnMapped = nullptr;
    OnTimedOut = nullptr;
    OnStopped = nullptr;
}

void InputAssignment::Finish(InputAssignmentEnd end) {
    _listening = false;
    std::erase(Listening(), this);
    // Called through copies: a callback may clear the listeners (RemoveAllListeners) while it runs.
    if (end == InputAssignmentEnd::TimedOut)
        if (auto call = OnTimedOut) call();
    if (auto call = OnStopped) call(end);
}

void InputAssignment::Poll(InputMapping& service, const Pressed& pressed, std::vector<InputElementCandidate>& swallow) {
    if (!_listening) return;
    // Tested before the presses, so a key that goes down in the frame the time runs out is not
    // bound.
    if (Options.TimeoutSeconds > 0.0f && Now() - _startTime >= Options.TimeoutSeconds) {
        Finish(InputAssignmentEnd::TimedOut);
        return;
    }
    ControllerMap* map = service.FindMap(_mapKey);
    const InputAction* action = service.GetAction(_target.ActionId);
    if (!map || !action) {
        // The maps were rebuilt under us (new definitions): nothing left to bind into.
        Finish(InputAssignmentEnd::Stopped);
        return;
    }
    const bool fullAxis = action->Type == InputActionType::Axis && _target.ActionRange == AxisRange::Full;

    std::vector<InputElementCandidate> candidates;
    for (const auto& c : pressed.Buttons)
        if (c.Controller == map->Controller()) candidates.push_back(c);
    if (map->Controller() == ControllerType::Joystick) {
        const float t = Options.AxisThreshold;
        for (const auto& m : pressed.Axes) {
            // Only a crossing of the threshold counts as a press. At 0.7, a move from 0.5 to 0.8
            // is taken, but 0.8 to 0.9 is not, so a stick already held over when listening starts
            // binds nothing. The negated comparison also drops a NaN.
            if (!(std::abs(m.Current) >= t) || std::abs(m.Previous) >= t) continue;
            InputElementCandidate c;
            c.Controller = ControllerType::Joystick;
            c.ControllerId = m.Pad;
            c.Type = ElementType::Axis;
            c.ElementIndex = m.Axis;
            c.Value = m.Current;
            c.Range = fullAxis ? AxisRange::Full : (m.Current > 0.0f ? AxisRange::Positive : AxisRange::Negative);
            candidates.push_back(c);
        }
    }

    for (const auto& c : candidates) {
        // Recorded before any test, so an element that is refused below is swallowed too.
        swallow.push_back(c);
        if (c.Type == ElementType::Button && fullAxis && !Options.AllowButtonsOnFullAxisActions) continue;
        if (ElementFilter) {
            // Called through a copy, because the filter may clear ElementFilter while it runs.
            auto filter = ElementFilter;
            const bool allowed = filter(c);
            if (!_listening) return;   // the filter stopped listening (a cancel key)
            if (!allowed) continue;
        }
        Accept(service, *map, c);
        return;
    }
}

void InputAssignment::Accept(InputMapping&, ControllerMap& map, const InputElementCandidate& c) {
    ActionElementMap binding = c.ToElementMap();
    binding.ActionId = _target.ActionId;
    // A Full target falls under Positive here; only a Negative one binds to the negative side.
    binding.Contribution =
        _target.ActionRange == AxisRange::Negative ? AxisContribution::Negative : AxisContribution::Positive;

    InputMappedInfo info;
    info.Map = &map;
    // When the map reports that it replaced nothing, the binding is added under a new id instead,
    // and ReplacedElementMapId stays -1.
    if (_target.ReplaceElementMapId >= 0 && map.ReplaceElementMap(_target.ReplaceElementMapId, binding)) {
        info.ReplacedElementMapId = _target.ReplaceElementMapId;
        binding.Id = _target.ReplaceElementMapId;
    } else {
        binding.Id = map.AddElementMap(binding);
    }
    info.ElementMap = binding;
    // The search runs after the new binding is in the map, so that one is told apart by its id,
    // which both branches above have set.
    for (const auto& other : map.ElementMapsForElement(binding))
        if (other.Id != binding.Id) info.Conflicts.push_back(other);

    _listening = false;
    std::erase(Listening(), this);
    if (auto call = OnMapped) call(info);
    if (auto call = OnStopped) call(InputAssignmentEnd::Mapped);
}

}  // namespace platform
