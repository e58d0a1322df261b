/*
 * Builds and searches the parameter and state lists that describe an animation graph. The Add
 * calls append in call order and return the controller so they chain, and that order matters
 * later: lookups scan from the front, and the first state is the fallback start. Names are not
 * checked for duplicates, so a repeated one is stored but hidden behind the first.
 */
#include "platform/render/AnimatorController.h"

namespace platform {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.Name = std::move(name);
    p.Type = type;
    Parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float initial) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Float);
    // AddParameter has just appended this entry, so back() is the one that gets the start value.
    Parameters.back().DefaultFloat = initial;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int initial) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Int);
    Parameters.back().DefaultInt = initial;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
    Parameters.back().DefaultBool = initial;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop) {
    AnimatorState s;
    s.Name = std::move(name);
    s.Length = length;
    s.Loop = loop;
    States.push_back(std::move(s));
    return *this;
}

// The pointer leads into Parameters, so adding a parameter afterwards can reallocate the list and
// leave it dangling.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : Parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (States.empty()) return -1;
    // With states Idle and Run, "Run" gives 1, while an unknown "Jump" gives -1 here and 0 below.
    int i = DefaultState.empty() ? -1 : FindState(DefaultState);
    return i >= 0 ? i : 0;
}

const char* AnimatorController::TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace platform
