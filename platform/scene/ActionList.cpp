#include "platform/scene/ActionList.h"

namespace platform {

void ActionList::Add(Object& target, std::function<void()> call, std::string description) {
    _actions.push_back({Ref<Object>(&target), std::make_shared<const std::function<void()>>(std::move(call)), {},
                        std::move(description)});
}

void ActionList::AddWithSubject(Object& target, std::function<void(Object* subject)> call, std::string description) {
    _actions.push_back({Ref<Object>(&target), {}, std::make_shared<const std::function<void(Object*)>>(std::move(call)),
                        std::move(description)});
}

void ActionList::Invoke(Object* subject) const {
    // Index loop: an action may add to this list; the ones added now wait for the next Invoke.
    const size_t n = _actions.size();
    for (size_t i = 0; i < n && i < _actions.size(); ++i) {
        if (!_actions[i].Target) continue;
        // Held by a count: the call may grow this list, which would move the function being run.
        if (_actions[i].Call) {
            const auto call = _actions[i].Call;
            (*call)();
        } else if (_actions[i].CallWithSubject) {
            const auto call = _actions[i].CallWithSubject;
            // An earlier call may have destroyed the subject: its memory lives on, but it is no longer there.
            (*call)(subject && subject->IsAlive() ? subject : nullptr);
        }
    }
}

}  // namespace platform
