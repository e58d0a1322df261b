#pragma once
// What the controller's generic ray grids call for each hit: a view of the caller's callable, valid for the one
// call it is passed to. Unlike std::function it never copies the callable, so a callback with captures (the
// push ability's takes four) costs no allocation per frame. Pass a lambda straight into the call, or a named
// one; never keep a view of a temporary beyond the statement that made it.

#include <memory>
#include <type_traits>
#include <utility>

namespace GameEngine {

template <class... Args>
class HitActionRef {
public:
    HitActionRef() = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, HitActionRef> && std::is_invocable_v<F&, Args...>)
    // Implicit, as std::function's is, so a lambda can be passed where an action is expected.
    HitActionRef(F&& callable)
        : _callable(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          _call([](void* c, Args... args) {
              (*static_cast<std::remove_reference_t<F>*>(c))(std::forward<Args>(args)...);
          }) {}

    explicit operator bool() const { return _call != nullptr; }
    void operator()(Args... args) const { _call(_callable, std::forward<Args>(args)...); }

private:
    void* _callable = nullptr;
    void (*_call)(void*, Args...) = nullptr;
};

}  // namespace GameEngine
