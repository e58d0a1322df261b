/*
 * Runs a small state machine that yields only state names, times and fade progress; no pose is
 * computed here. Each frame Update picks a clock and calls Advance, which moves the state times,
 * then either carries a running fade on or tests the transitions, whose firing goes through
 * CrossFade. Bind ties the mutable playback fields to the controller now assigned, so the methods
 * that use those fields call it first or rely on a caller that has. Parameter values sit in a
 * vector parallel to the controller's parameter list, and -1 stands for no state or no fade.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Fallbacks for the getters that return references, which need an object that outlives the call.
const std::vector<AnimatorControllerParameter> kNoParameters;
const std::string kNoName;
// Fades are timed by summed float frame steps; 15 steps of 1/60 s may fall a hair short of 0.25 s. The slack
// lets a fade end on the frame where its duration is reached.
constexpr double FadeSlack = 1e-5;
}  // namespace

// Const because getters trigger it too, hence the mutable fields. Holding the bound controller by
// shared_ptr keeps pointers into it valid until a change is noticed here.
void Animator::Bind() const {
    if (_bound == Controller) return;
    _bound = Controller;
    _values.clear();
    _state = -1;
    _next = -1;
    _stateTime = _nextTime = _fadeElapsed = _fadeDuration = 0.0;
    if (!_bound) return;
    // One value per parameter in the same order, so an index into Parameters also serves for
    // _values.
    for (const auto& p : _bound->Parameters) _values.push_back({p.DefaultFloat, p.DefaultInt, p.DefaultBool});
    _state = _bound->DefaultStateIndex();
}

void Animator::Warn(const std::string& text) const {
    if (_logWarnings) Log::Warning("Animator on \"" + GetGameObject().Name() + "\": " + text);
}

// Reads Controller directly, without Bind; code that uses these indices on _values must have bound
// first.
const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    return Controller ? Controller->Parameters : kNoParameters;
}

bool Animator::HasParameter(std::string_view name) const { return Controller && Controller->FindParameter(name); }

bool Animator::HasParameterOfType(std::string_view name, AnimatorControllerParameterType type) const {
    const AnimatorControllerParameter* p = Controller ? Controller->FindParameter(name) : nullptr;
    return p && p->Type == type;
}

// Binds first, so that the returned index fits _values. The first parameter with the name decides:
// if its type is wrong the search ends, even if a later one would match.
int Animator::Lookup(std::string_view name, AnimatorControllerParameterType type, bool acceptTrigger,
                     const char* op) const {
    Bind();
    const auto& params = Parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].Name != name) continue;
        AnimatorControllerParameterType t = params[i].Type;
        if (t == type || (acceptTrigger && t == AnimatorControllerParameterType::Trigger)) return static_cast<int>(i);
        Warn(std::string(op) + " \"" + std::string(name) + "\": the parameter is a " +
             AnimatorController::TypeName(t) + ", not a " + AnimatorController::TypeName(type));
        return -1;
    }
    Warn(std::string(op) + " \"" + std::string(name) + "\": no such parameter");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Lookup(name, AnimatorControllerParameterType::Float, false, "SetFloat");
    if (i >= 0) _values[i].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = Lookup(name, AnimatorControllerParameterType::Int, false, "SetInteger");
    if (i >= 0) _values[i].i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Lookup(name, AnimatorControllerParameterType::Bool, false, "SetBool");
    if (i >= 0) _values[i].b = value;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Lookup(name, AnimatorControllerParameterType::Trigger, false, "SetTrigger");
    if (i >= 0) _values[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Lookup(name, AnimatorControllerParameterType::Trigger, false, "ResetTrigger");
    if (i >= 0) _values[i].b = false;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Lookup(name, AnimatorControllerParameterType::Float, false, "GetFloat");
    return i >= 0 ? _values[i].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = Lookup(name, AnimatorControllerParameterType::Int, false, "GetInteger");
    return i >= 0 ? _values[i].i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Lookup(name, AnimatorControllerParameterType::Bool, true, "GetBool");
    return i >= 0 && _values[i].b;
}

const AnimatorState* Animator::StateAt(int index) const {
    Bind();
    if (!_bound || index < 0 || index >= static_cast<int>(_bound->States.size())) return nullptr;
    return &_bound->States[index];
}

bool Animator::HasState(std::string_view name) const { return Controller && Controller->FindState(name) >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
    Bind();
    int index = _bound ? _bound->FindState(state) : -1;
    if (index < 0) {
        Warn("Play \"" + std::string(state) + "\": no such state");
        return;
    }
    _state = index;
    // Converts passes to seconds: 0.5 in a state of Length 2 starts at 1.0 s.
    _stateTime = static_cast<double>(normalizedTime) * _bound->States[index].Length;
    _next = -1;
    _fadeElapsed = _fadeDuration = 0.0;
}

void Animator::CrossFade(std::string_view state, float seconds) {
    Bind();
    int index = _bound ? _bound->FindState(state) : -1;
    if (index < 0) {
        Warn("CrossFade \"" + std::string(state) + "\": no such state");
        return;
    }
    // Written as a negation so that NaN also plays at once. It precedes the same-target test, so a
    // zero-length call restarts the state even while a fade to it is running.
    if (!(seconds > 0.0f)) {
        Play(state);
        return;
    }
    if (_next == index) return;
    // With A fading to B, a call for C makes B current at the time it has reached, then fades from
    // B to C.
    if (_next >= 0) FinishTransition();
    _next = index;
    _nextTime = 0.0;
    _fadeElapsed = 0.0;
    _fadeDuration = seconds;
}

// Requires a running fade: with _next at -1 the animator would lose its current state. The time
// gathered during the fade carries over, so the new state does not jump back to its start.
void Animator::FinishTransition() {
    _state = _next;
    _stateTime = _nextTime;
    _next = -1;
    _nextTime = _fadeElapsed = _fadeDuration = 0.0;
}

const std::string& Animator::CurrentStateName() const {
    Bind();
    const AnimatorState* s = StateAt(_state);
    return s ? s->Name : kNoName;
}

float Animator::CurrentStateLength() const {
    Bind();
    const AnimatorState* s = StateAt(_state);
    return s ? s->Length : 0.0f;
}

float Animator::NormalizedTime() const {
    Bind();
    const AnimatorState* s = StateAt(_state);
    if (!s) return 0.0f;
    // A state without length counts as finished, which avoids dividing by zero and lets exit times
    // up to 1 pass at once.
    return s->Length > 0.0f ? static_cast<float>(_stateTime / s->Length) : 1.0f;
}

bool Animator::IsInTransition() const {
    Bind();
    return _next >= 0;
}

const std::string& Animator::NextStateName() const {
    Bind();
    const AnimatorState* s = _next >= 0 ? StateAt(_next) : nullptr;
    return s ? s->Name : kNoName;
}

float Animator::TransitionProgress() const {
    Bind();
    if (_next < 0 || _fadeDuration <= 0.0) return 0.0f;
    double t = _fadeElapsed / _fadeDuration;
    return static_cast<float>(t > 1.0 ? 1.0 : t);
}

// Does not bind; it relies on Advance having done so. A condition on an unknown parameter fails in
// every mode, IfNot and NotEqual included, and logs nothing.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const auto& params = Parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].Name != c.Parameter) continue;
        const Value& v = _values[i];
        // Integers are compared as floats, so beyond 2^24 neighbouring values can compare equal.
        float number = params[i].Type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        switch (c.Mode) {
            case AnimatorConditionMode::If: return v.b;
            case AnimatorConditionMode::IfNot: return !v.b;
            case AnimatorConditionMode::Greater: return number > c.Threshold;
            case AnimatorConditionMode::Less: return number < c.Threshold;
            case AnimatorConditionMode::Equals: return number == c.Threshold;
            case AnimatorConditionMode::NotEqual: return number != c.Threshold;
        }
    }
    return false;
}

// List order is priority: the first transition that passes fires and the rest are not tested.
bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState) {
    for (const AnimatorTransition& t : list) {
        // With neither a condition nor an exit time, nothing would hold this transition back, so
        // it is skipped.
        if (t.Conditions.empty() && !t.HasExitTime) continue;
        // Otherwise an any-state transition whose conditions stay true would keep restarting the
        // state it leads to.
        if (anyState && _bound->FindState(t.To) == _state) continue;
        // Normalized time is not wrapped, so once a loop passes ExitTime this test stays satisfied
        // on later passes. The slack absorbs rounding just below the mark.
        if (t.HasExitTime && NormalizedTime() + 1e-5f < t.ExitTime) continue;
        bool all = true;
        for (const auto& c : t.Conditions) all = all && ConditionHolds(c);
        // Leaving before the triggers are cleared keeps them set for other transitions or later
        // frames.
        if (!all) continue;
        // Triggers tested by the transition are used up by it.
        for (const auto& c : t.Conditions) {
            const AnimatorControllerParameter* p = _bound->FindParameter(c.Parameter);
            // The subtraction turns the pointer into an index, which needs p to point into
            // Parameters itself.
            if (p && p->Type == AnimatorControllerParameterType::Trigger)
                _values[static_cast<size_t>(p - _bound->Parameters.data())].b = false;
        }
        CrossFade(t.To, t.Duration);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    Bind();
    const AnimatorState* current = StateAt(_state);
    // The negated test turns away NaN as well as negative steps; a step of 0 still goes on to test
    // transitions.
    if (!current || !(dt >= 0.0f)) return;
    _stateTime += static_cast<double>(dt) * Speed * current->Speed;
    if (_next >= 0) {
        const AnimatorState* next = StateAt(_next);
        _nextTime += static_cast<double>(dt) * Speed * (next ? next->Speed : 1.0f);
        // Fades ignore Speed: at Speed 2 a 0.5 s fade still takes 0.5 s, while a state with its
        // own speed of 1 moves 1 s.
        _fadeElapsed += dt;
        if (_fadeElapsed + FadeSlack >= _fadeDuration) FinishTransition();
        // No transition is tested during a fade, nor on the frame that ends it, so a trigger set
        // meanwhile waits for the next Advance.
        return;
    }
    // Any-state transitions come first; the state's own list is tried only if none of them fired.
    // Both see the time already advanced by this frame.
    if (!TryTransitions(_bound->AnyStateTransitions, true)) TryTransitions(current->Transitions, false);
}

void Animator::Update() {
    Advance(UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace platform
