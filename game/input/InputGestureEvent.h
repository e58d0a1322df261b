#pragma once
// A process-wide list of gesture listeners (the input manager's swipe and tap notices). It outlives scenes, so a
// listener must remove itself with the token it was given; raising it with no listener is fine.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace GameEngine {

template <class T>
class InputGestureEvent {
public:
    using Handler = std::function<void(const T&)>;

    // Returns the token that removes the listener again.
    int Add(Handler handler) {
        const int token = _nextToken++;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }
    // An unknown token (already removed, or 0) is ignored.
    void Remove(int token) {
        std::erase_if(_handlers, [token](const Entry& e) { return e.Token == token; });
    }
    // Calls the listeners in the order added. A listener may add or remove listeners while it is called: one
    // removed is not called any more in this raise, one added is first called in the next.
    void Raise(const T& data) const {
        if (_handlers.empty()) return;
        std::vector<int> tokens;
        tokens.reserve(_handlers.size());
        for (const Entry& e : _handlers) tokens.push_back(e.Token);
        for (int token : tokens) {
            auto it = std::find_if(_handlers.begin(), _handlers.end(), [token](const Entry& e) { return e.Token == token; });
            if (it == _handlers.end() || !it->Call) continue;
            const Handler call = it->Call;   // a copy: the listener may remove itself while it runs
            call(data);
        }
    }
    int ListenerCount() const { return static_cast<int>(_handlers.size()); }

private:
    struct Entry {
        int Token;
        Handler Call;
    };
    std::vector<Entry> _handlers;
    int _nextToken = 1;
};

}  // namespace GameEngine
