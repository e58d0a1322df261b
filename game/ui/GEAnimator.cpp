/*
 * Writes animator parameters behind three kinds of guard. The overloads with a list write only
 * names found in it, and the list is filled beforehand through AddAnimatorParamaterIfExists, which
 * checks name and type once. The plain overloads check only for a null animator, and the IfExists
 * ones ask the animator about the parameter on every call. For repeated updates the list saves
 * that query.
 */
#include "game/ui/GEAnimator.h"

#include <algorithm>

#include "game/core/ExtensionMethods.h"
#include "platform/render/Animator.h"

namespace GameEngine {

using platform::Animator;
using Type = platform::AnimatorControllerParameterType;

bool GEAnimator::Listed(std::string_view name, const ParameterList& list) {
    // An exact, case-sensitive match by linear search; an empty list matches nothing, so every
    // guarded write is then skipped.
    return std::find(list.begin(), list.end(), name) != list.end();
}

void GEAnimator::AddAnimatorParamaterIfExists(Animator* animator, const std::string& name, Type type,
                                              ParameterList& list) {
    // A missing parameter, or one of another type, is left out silently. Adding a name twice only
    // lengthens the list, since Listed stops at the first match. The type is not stored, so the
    // caller has to use the update method of the same type later.
    if (ExtensionMethods::HasParameterOfType(animator, name, type)) list.push_back(name);
}

void GEAnimator::UpdateAnimatorBool(Animator* animator, std::string_view name, bool value, const ParameterList& list) {
    // Without the list argument this resolves to the plain overload, which does the null check; it
    // is not a recursive call.
    if (Listed(name, list)) UpdateAnimatorBool(animator, name, value);
}

void GEAnimator::UpdateAnimatorTrigger(Animator* animator, std::string_view name, const ParameterList& list) {
    if (Listed(name, list)) UpdateAnimatorTrigger(animator, name);
}

void GEAnimator::SetAnimatorTrigger(Animator* animator, std::string_view name, const ParameterList& list) {
    // Another name for UpdateAnimatorTrigger with the same guard, so a change there applies to
    // both.
    UpdateAnimatorTrigger(animator, name, list);
}

void GEAnimator::UpdateAnimatorFloat(Animator* animator, std::string_view name, float value,
                                     const ParameterList& list) {
    if (Listed(name, list)) UpdateAnimatorFloat(animator, name, value);
}

void GEAnimator::UpdateAnimatorInteger(Animator* animator, std::string_view name, int value,
                                       const ParameterList& list) {
    if (Listed(name, list)) UpdateAnimatorInteger(animator, name, value);
}

void GEAnimator::UpdateAnimatorBool(Animator* animator, std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void GEAnimator::UpdateAnimatorTrigger(Animator* animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

void GEAnimator::SetAnimatorTrigger(Animator* animator, std::string_view name) { UpdateAnimatorTrigger(animator, name); }

void GEAnimator::UpdateAnimatorFloat(Animator* animator, std::string_view name, float value) {
    if (animator) animator->SetFloat(name, value);
}

void GEAnimator::UpdateAnimatorInteger(Animator* animator, std::string_view name, int value) {
    if (animator) animator->SetInteger(name, value);
}

void GEAnimator::UpdateAnimatorBoolIfExists(Animator* animator, std::string_view name, bool value) {
    // The type is part of the test: a Float parameter of this name is not written as a Bool. The
    // lookup result is the only guard before the animator is used.
    if (ExtensionMethods::HasParameterOfType(animator, name, Type::Bool)) animator->SetBool(name, value);
}

void GEAnimator::UpdateAnimatorTriggerIfExists(Animator* animator, std::string_view name) {
    if (ExtensionMethods::HasParameterOfType(animator, name, Type::Trigger)) animator->SetTrigger(name);
}

void GEAnimator::SetAnimatorTriggerIfExists(Animator* animator, std::string_view name) {
    UpdateAnimatorTriggerIfExists(animator, name);
}

void GEAnimator::UpdateAnimatorFloatIfExists(Animator* animator, std::string_view name, float value) {
    if (ExtensionMethods::HasParameterOfType(animator, name, Type::Float)) animator->SetFloat(name, value);
}

void GEAnimator::UpdateAnimatorIntegerIfExists(Animator* animator, std::string_view name, int value) {
    if (ExtensionMethods::HasParameterOfType(animator, name, Type::Int)) animator->SetInteger(name, value);
}

}  // namespace GameEngine
