/*
 * Passes a component's requests on to the current engine: a changed enabled flag becomes a hook
 * call, and sequences go to the engine's sequence runner. Invoke is a small coroutine started
 * through StartSequence, so it follows the same rules. With no current engine, flags are still
 * stored but no hook or sequence runs.
 */
#include "platform/object/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"

namespace platform {

Component::~Component() = default;

std::string Component::TypeName() const {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : typeid(*this).name();
    // Drop the namespace: content and logs speak of "BoxCollider", not "platform::BoxCollider".
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    Engine* e = Engine::Current();
    if (!e || !_owner) return;
    if (enabled) {
        // A component that has not had Awake just keeps the flag; EnableComponents reads it later.
        if (_awoken && _owner->ActiveInHierarchy()) e->CallOnEnable(*this);
    } else {
        e->CallOnDisable(*this);
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* e = Engine::Current();
    if (!e || _destroyed || !_owner || !_owner->ActiveInHierarchy()) {
        Log::Warning("Component '" + TypeName() + "' on '" + (_owner ? _owner->Name() : std::string("?")) +
                     "': sequence not started because the object is inactive");
        return {};
    }
    return e->Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (!handle) return;
    if (Engine* e = Engine::Current()) e->Sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (Engine* e = Engine::Current()) e->Sequences().StopAll(*this);
}

namespace {
// Parameters are taken by value because the coroutine frame outlives the call that made it.
Sequence DelayedCall(std::function<void()> fn, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    fn();
}
}  // namespace

// On an inactive object the handle is empty and fn is not called.
SequenceHandle Component::Invoke(std::function<void()> fn, float seconds, bool realtime) {
    return StartSequence(DelayedCall(std::move(fn), seconds, realtime));
}

}  // namespace platform
