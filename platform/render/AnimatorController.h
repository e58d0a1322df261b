#pragma once
// The description an Animator plays: typed parameters with their defaults, named states with their lengths, the
// state to start in, and optional transitions that fire on parameter conditions. Shared, read-only data:
// many animators play one controller, each with its own parameter values and time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string Name;
    AnimatorControllerParameterType Type = AnimatorControllerParameterType::Float;
    float DefaultFloat = 0.0f;   ///< start value of a float parameter
    int DefaultInt = 0;          ///< start value of an int parameter
    bool DefaultBool = false;    ///< start value of a bool parameter (triggers always start unset)
};

enum class AnimatorConditionMode {
    If,        ///< bool or trigger is set
    IfNot,     ///< bool is cleared
    Greater,   ///< float or int above Threshold
    Less,      ///< float or int below Threshold
    Equals,    ///< int equal to Threshold
    NotEqual,  ///< int different from Threshold
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

// Fires when all conditions hold (and, with HasExitTime, once the state's normalized time reached ExitTime).
// A transition with neither conditions nor exit time never fires. Triggers among the conditions are consumed.
struct AnimatorTransition {
    std::string To;                          ///< target state
    float Duration = 0.0f;                   ///< s of cross-fade; 0 switches at once
    bool HasExitTime = false;                ///< wait for ExitTime before firing
    float ExitTime = 1.0f;                   ///< normalized time of the source state (1 = its end)
    std::vector<AnimatorCondition> Conditions;
};

struct AnimatorState {
    std::string Name;
    float Length = 1.0f;                     ///< s of one pass through the state's clip at speed 1
    bool Loop = false;                       ///< the clip repeats (normalized time runs past 1 either way)
    float Speed = 1.0f;                      ///< playback multiplier of this state
    std::vector<AnimatorTransition> Transitions;
};

class AnimatorController {
public:
    std::string Name = "AnimatorController";
    std::vector<AnimatorControllerParameter> Parameters;
    std::vector<AnimatorState> States;
    std::string DefaultState;                        ///< empty: the first state
    std::vector<AnimatorTransition> AnyStateTransitions;  ///< checked from every state, before its own

    static std::shared_ptr<AnimatorController> Create(std::string name = "AnimatorController") {
        auto c = std::make_shared<AnimatorController>();
        c->Name = std::move(name);
        return c;
    }

    // Builder helpers (return *this so a controller reads as one expression in tests and code).
    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string name, float initial = 0.0f);
    AnimatorController& AddInt(std::string name, int initial = 0);
    AnimatorController& AddBool(std::string name, bool initial = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddState(std::string name, float length = 1.0f, bool loop = false);

    const AnimatorControllerParameter* FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;   // index, or -1
    // Index of DefaultState, or of the first state when it is empty or unknown; -1 without states.
    int DefaultStateIndex() const;

    static const char* TypeName(AnimatorControllerParameterType type);
};

}  // namespace platform
