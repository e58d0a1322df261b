#pragma once
// Safe animation-parameter setters. A character lists the parameter names its controller really has once; the
// list-based setters then only touch names on that list, so a controller lacking a parameter never hears of it.
// The IfExists setters ask the controller each time instead; the plain ones set unconditionally. Every setter
// does nothing without an animator.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimatorController.h"

namespace platform {
class Animator;
}

namespace GameEngine {

class GEAnimator {
public:
    GEAnimator() = delete;

    using ParameterList = std::vector<std::string>;

    // Appends `name` when the controller has a parameter of that name and type.
    static void AddAnimatorParamaterIfExists(platform::Animator* animator, const std::string& name,
                                             platform::AnimatorControllerParameterType type, ParameterList& list);

    static void UpdateAnimatorBool(platform::Animator* animator, std::string_view name, bool value,
                                   const ParameterList& list);
    static void UpdateAnimatorTrigger(platform::Animator* animator, std::string_view name, const ParameterList& list);
    static void SetAnimatorTrigger(platform::Animator* animator, std::string_view name, const ParameterList& list);
    static void UpdateAnimatorFloat(platform::Animator* animator, std::string_view name, float value,
                                    const ParameterList& list);
    static void UpdateAnimatorInteger(platform::Animator* animator, std::string_view name, int value,
                                      const ParameterList& list);

    static void UpdateAnimatorBool(platform::Animator* animator, std::string_view name, bool value);
    static void UpdateAnimatorTrigger(platform::Animator* animator, std::string_view name);
    static void SetAnimatorTrigger(platform::Animator* animator, std::string_view name);
    static void UpdateAnimatorFloat(platform::Animator* animator, std::string_view name, float value);
    static void UpdateAnimatorInteger(platform::Animator* animator, std::string_view name, int value);

    static void UpdateAnimatorBoolIfExists(platform::Animator* animator, std::string_view name, bool value);
    static void UpdateAnimatorTriggerIfExists(platform::Animator* animator, std::string_view name);
    static void SetAnimatorTriggerIfExists(platform::Animator* animator, std::string_view name);
    static void UpdateAnimatorFloatIfExists(platform::Animator* animator, std::string_view name, float value);
    static void UpdateAnimatorIntegerIfExists(platform::Animator* animator, std::string_view name, int value);

private:
    static bool Listed(std::string_view name, const ParameterList& list);
};

}  // namespace GameEngine
