/*
 * Measures the playing animation once at start and schedules the object's destruction from that. A
 * later state change does not move the time.
 */
#include "game/ui/AnimationAutoDestroy.h"

#include <set>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"

namespace GameEngine {

namespace {

// Names of effects already reported as having nothing to measure: spawned effects repeat, the warning need not.
bool FirstReportFor(const std::string& name) {
    // Static, so the names are shared by all instances and outlive the objects; insert reports
    // true only for a name not yet in the set.
    static std::set<std::string> reported;
    return reported.insert(name).second;
}

}  // namespace

void AnimationAutoDestroy::Start() {
    const platform::Animator* animator = GetComponent<platform::Animator>();
    const bool measurable = animator && !animator->CurrentStateName().empty();
    if (measurable) {
        // A state of 0.5 s with the default delay of 0.1 s gives 0.6 s.
        _lifetime = animator->CurrentStateLength() + DestroyDelay;
    } else {
        _lifetime = DestroyDelay;
        const std::string& name = GetGameObject().Name();
        if (FirstReportFor(name))
            platform::Log::Warning("AnimationAutoDestroy on \"" + name + "\": " +
                                   (animator ? "its animator plays no state" : "there is no animator") +
                                   "; the object goes after DestroyDelay (" + std::to_string(DestroyDelay) + " s)");
    }
    // Runs in both cases, so an effect that could not be measured is still removed.
    Invoke([this] { platform::GameObject::Destroy(GetGameObject()); }, _lifetime);
}

}  // namespace GameEngine
