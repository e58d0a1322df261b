#include "platform/scene/ActionList.h"

namespace platform {

void ActionList::Add(Object& target, std::function<void()> call, std::string description) {
    _actions.push_back({Ref<Object>(&target), std::move(call), std::move(description)});
}

void ActionList::Invoke() const {
    // Index loop: an action may add to this list; the ones added now wait for the next Invoke.
    const size_t n = _actions.size();
    for (size_t i = 0; i < n && i < _actions.size(); ++i) {
        if (!_actions[i].Target || !_actions[i].Call) continue;
        // A copy: the call may grow this list, which would move the function being run.
        std::function<void()> call = _actions[i].Call;
        call();
    }
}

}  // namespace platform
