#pragma once
// A widget's notice (a click, a changed value): the calls content wired to it, run with the widget as their
// subject, and the listeners code adds and removes by token. A listener removed while the notice runs is skipped
// from then on; slots are compacted once the outermost run ends, so a run never misses the listeners behind it.

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/ActionList.h"

namespace platform {

template <class... Args>
class UINotice {
public:
    using Listener = std::function<void(Args...)>;

    ActionList Authored;   ///< calls wired in content; they take no value, only the widget as subject

    // A token for RemoveListener; never 0.
    int AddListener(Listener listener) {
        // Added during a run: kept aside, so the list being walked never moves under the running call.
        (_depth > 0 ? _added : _listeners).push_back({_nextToken, std::move(listener)});
        return _nextToken++;
    }
    void RemoveListener(int token) {
        for (auto& l : _listeners)
            if (l.Token == token) l.Token = 0;
        for (auto& l : _added)
            if (l.Token == token) l.Token = 0;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.Token = 0;
        for (auto& l : _added) l.Token = 0;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& l : _listeners) n += l.Token != 0 ? 1 : 0;
        for (const auto& l : _added) n += l.Token != 0 ? 1 : 0;
        return n;
    }

    // Code listeners first, in the order added, then the authored calls.
    void Invoke(Object* sender, Args... args) {
        ++_depth;
        for (size_t i = 0; i < _listeners.size(); ++i)
            if (_listeners[i].Token != 0) _listeners[i].Call(args...);
        --_depth;
        Compact();
        Authored.Invoke(sender);
    }

private:
    struct Entry {
        int Token;
        Listener Call;
    };
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_listeners, [](const Entry& e) { return e.Token == 0; });
        for (auto& e : _added)
            if (e.Token != 0) _listeners.push_back(std::move(e));
        _added.clear();
    }
    std::vector<Entry> _listeners;
    std::vector<Entry> _added;
    int _nextToken = 1;
    int _depth = 0;
};

}  // namespace platform
