#pragma once
// Calls that content wires to objects: each action is a target and an operation bound with its argument
// ("door" SetActive true). Invoke runs them in order and skips any whose target was destroyed in the meantime.
// An operation whose parameter is an engine object (a platform's CheckColliderOnEnter) is not bound with an
// argument: each Invoke hands it the subject of that run, the object that set the list off.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Ref.h"

namespace platform {

class ActionList {
public:
    struct Action {
        Ref<Object> Target;
        // Shared, so a run holds the call it is making with a count, not a copy: a copy of a bound operation
        // would allocate on every run (a stick sends its value every frame).
        std::shared_ptr<const std::function<void()>> Call;
        // Set instead of Call for a call that takes the subject of each run.
        std::shared_ptr<const std::function<void(Object* subject)>> CallWithSubject;
        std::string Description;  // "door.SetActive", for logs
    };

    // Adds a call guarded by `target`'s lifetime (code can wire actions too).
    void Add(Object& target, std::function<void()> call, std::string description = {});
    // Likewise, for a call that is handed the subject given to each Invoke.
    void AddWithSubject(Object& target, std::function<void(Object* subject)> call, std::string description = {});
    // `subject` is what set the list off (the collider entering a trigger zone); null when nothing did.
    void Invoke(Object* subject = nullptr) const;
    void Clear() { _actions.clear(); }
    bool Empty() const { return _actions.empty(); }
    size_t Count() const { return _actions.size(); }
    const std::vector<Action>& Actions() const { return _actions; }

private:
    std::vector<Action> _actions;
};

}  // namespace platform
