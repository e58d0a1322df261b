#pragma once
// Timed multi-step behaviour written as C++20 coroutines. A component starts a Sequence; the first step runs at
// once, and each `co_await` of a wait hands control back to the engine, which resumes it after the frame's
// updates once the wait is over. Awaiting another Sequence runs it to completion as a nested step.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Sequence;

namespace detail {

enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Until, While };

struct SequencePromise {
    WaitKind wait = WaitKind::None;
    double until = 0.0;        // clock value at which a timed wait is over
    uint64_t readyFrame = 0;   // a wait is never over before this frame
    std::function<bool()> predicate;
    std::coroutine_handle<SequencePromise> child;
    std::coroutine_handle<SequencePromise> parent;

    Sequence get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> h) noexcept {
            auto parent = h.promise().parent;
            if (parent) {
                parent.promise().child = {};
                return parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code does not throw; an escaped exception is a programming error.
    [[noreturn]] void unhandled_exception() noexcept;

    bool IsReady() const;
};

// Clock values the waits are measured against; the engine keeps them current.
double CurrentGameTime();
double CurrentRealTime();
uint64_t CurrentFrame();

}  // namespace detail

// Owns a coroutine frame until it is handed to StartSequence (or awaited by another sequence).
class [[nodiscard]] Sequence {
public:
    using promise_type = detail::SequencePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return static_cast<bool>(_handle); }

    // Awaiting a sequence runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        _handle.promise().parent = awaiting;
        awaiting.promise().child = _handle;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

inline Sequence detail::SequencePromise::get_return_object() {
    return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits in game time: stretched by the time scale, frozen while it is 0. Always at least until the next frame.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {detail::WaitKind::GameSeconds, seconds, {}}; }
// Waits in real time: runs while the game is paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {detail::WaitKind::RealSeconds, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frames, 1, {}}; }
inline detail::WaitAwaiter WaitFrames(int frames) { return {detail::WaitKind::Frames, static_cast<double>(frames), {}}; }
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0, std::move(predicate)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {detail::WaitKind::While, 0, std::move(predicate)};
}

// Identifies a started sequence; stays valid (and simply reads as finished) after the sequence ends.
struct SequenceHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace platform
