#pragma once
// Plays an AnimatorController on its object: keeps the typed parameter values, the current state and its time,
// timed cross-fades between states, and the controller's conditional transitions. Game code sets parameters
// and calls Play or CrossFade; the animator advances after the game's own updates each frame, in game time.
// Triggers stay set until ResetTrigger or until a transition that tests them fires.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/render/AnimatorController.h"

namespace platform {

enum class AnimatorUpdateMode {
    Normal,         ///< game time: stretched by the time scale, still while paused
    UnscaledTime,   ///< real time: runs while the game is paused (menus)
};

class Animator : public Component {
public:
    // After ordinary components (default 0): parameters set in Update take effect in the same frame.
    static constexpr int UpdateOrder = 30000;

    std::shared_ptr<const AnimatorController> Controller;   ///< what to play; changing it restarts the animator
    float Speed = 1.0f;                                      ///< playback multiplier of every state
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;  ///< which clock drives the animator

    int ExecutionOrder() const override { return UpdateOrder; }

    // Missing parameters and parameters of another type log a warning (naming the object and the parameter)
    // while this is on (the default), and are silently ignored while it is off.
    bool LogWarnings() const { return _logWarnings; }
    void SetLogWarnings(bool on) { _logWarnings = on; }

    // The controller's parameters (name, type, default); empty without a controller.
    const std::vector<AnimatorControllerParameter>& Parameters() const;
    bool HasParameter(std::string_view name) const;
    bool HasParameterOfType(std::string_view name, AnimatorControllerParameterType type) const;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Missing or mistyped parameters read as 0 / false (with the warning above). GetBool also reads a trigger.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    bool HasState(std::string_view name) const;
    // Jumps to the state at once (any cross-fade is dropped), at the given normalized time.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Fades from the current state to `state` over `seconds` of game time; 0 or less plays at once. A fade
    // already heading to that state goes on untouched; one heading elsewhere ends at once and the new one starts.
    void CrossFade(std::string_view state, float seconds);

    // The state playing; during a cross-fade, the one being left until the fade ends. Empty without states.
    const std::string& CurrentStateName() const;
    // s of one pass through the current state (0 without states).
    float CurrentStateLength() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Passes through the current state: 0 at its start, 1 at its end, beyond 1 as it goes on (looping or held).
    float NormalizedTime() const;
    bool IsInTransition() const;
    // The state faded to; empty when no cross-fade runs.
    const std::string& NextStateName() const;
    // 0..1 through the running cross-fade; 0 when none.
    float TransitionProgress() const;

    // Advances by dt seconds as a frame does (before Speed); tests and previews call it directly.
    void Advance(float dt);

    void Update() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // Rebuilds values and state when the controller changed (also the first time).
    void Bind() const;
    // The parameter's index if it exists and has one of the accepted types; else warns and gives -1.
    int Lookup(std::string_view name, AnimatorControllerParameterType type, bool acceptTrigger, const char* op) const;
    void Warn(const std::string& text) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState);
    void FinishTransition();
    const AnimatorState* StateAt(int index) const;

    mutable std::shared_ptr<const AnimatorController> _bound;
    mutable std::vector<Value> _values;
    mutable int _state = -1;
    mutable double _stateTime = 0.0;
    mutable int _next = -1;
    mutable double _nextTime = 0.0;
    mutable double _fadeElapsed = 0.0;
    mutable double _fadeDuration = 0.0;
    bool _logWarnings = true;
};

}  // namespace platform
