#pragma once
// Calls that content wires to objects: each action is a target and an operation bound with its argument
// ("door" SetActive true). Invoke runs them in order and skips any whose target was destroyed in the meantime.

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Ref.h"

namespace platform {

class ActionList {
public:
    struct Action {
        Ref<Object> Target;
        std::function<void()> Call;
        std::string Description;  // "door.SetActive", for logs
    };

    // Adds a call guarded by `target`'s lifetime (code can wire actions too).
    void Add(Object& target, std::function<void()> call, std::string description = {});
    void Invoke() const;
    void Clear() { _actions.clear(); }
    bool Empty() const { return _actions.empty(); }
    size_t Count() const { return _actions.size(); }
    const std::vector<Action>& Actions() const { return _actions; }

private:
    std::vector<Action> _actions;
};

}  // namespace platform
