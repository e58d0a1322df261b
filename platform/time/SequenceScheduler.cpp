/*
 * Keeps started coroutines in one list and advances them step by step. A co_await of a wait stores
 * its kind and deadline in the awaiting coroutine's promise; Tick asks the innermost promise
 * whether that wait is over and, if so, resumes it. An entry marked running is inside such a step,
 * so stopping it only sets a flag, and the code that resumed it destroys the frame afterwards.
 * Stopped entries are erased only when no Tick is walking the list by index.
 */
#include "platform/time/SequenceScheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform {

namespace detail {

void SequencePromise::unhandled_exception() noexcept {
    std::fputs("fatal: an exception escaped a sequence\n", stderr);
    std::terminate();
}

bool SequencePromise::IsReady() const {
    // The frame check comes first, so a predicate is not called before its wait's first due frame.
    // An empty predicate counts as over for both Until and While, so it cannot hold a sequence
    // forever.
    if (CurrentFrame() < readyFrame) return false;
    switch (wait) {
        case WaitKind::None:
        case WaitKind::Frames: return true;
        case WaitKind::GameSeconds: return CurrentGameTime() >= until;
        case WaitKind::RealSeconds: return CurrentRealTime() >= until;
        case WaitKind::Until: return !predicate || predicate();
        case WaitKind::While: return !predicate || !predicate();
    }
    return true;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<SequencePromise> h) noexcept {
    SequencePromise& p = h.promise();
    p.wait = kind;
    p.predicate = predicate;
    // Each wait lasts at least one frame: at frame 10, WaitFrames(0) is due at 11 and
    // WaitFrames(3) at 13. Timed waits also get 1, so a zero-second wait still yields.
    uint64_t frames = kind == WaitKind::Frames ? static_cast<uint64_t>(amount < 1 ? 1 : amount) : 1;
    p.readyFrame = CurrentFrame() + frames;
    if (kind == WaitKind::GameSeconds) p.until = CurrentGameTime() + amount;
    if (kind == WaitKind::RealSeconds) p.until = CurrentRealTime() + amount;
}

}  // namespace detail

namespace {
// While a nested sequence runs, the current wait is in its promise, not the root's. The child link
// is cleared when the child finishes.
Sequence::Handle Innermost(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Resume(Sequence::Handle root) { Innermost(root).resume(); }

SequenceHandle SequenceScheduler::Start(Component& host, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    uint64_t id = _nextId++;
    // Listed as running before the first step, so a Stop from within it finds the entry but leaves
    // the executing frame alone.
    _entries.push_back({id, &host, h, true, false});
    h.resume();
    // The step may have started or stopped other sequences: find ours again by id.
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _entries.end()) {
        if (h.done()) h.destroy();
        return {};
    }
    it->running = false;
    if (it->stopped || h.done()) {
        h.destroy();
        it->root = {};
        it->stopped = true;
        if (_ticking == 0) Compact();
        return {};
    }
    return {id};
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (Entry& e : _entries) {
        if (e.id != handle.Id || e.stopped) continue;
        e.stopped = true;
        if (!e.running) {
            e.root.destroy();
            e.root = {};
        }
    }
    if (_ticking == 0) Compact();
}

void SequenceScheduler::StopAll(const Component& host) {
    for (Entry& e : _entries) {
        if (e.host != &host || e.stopped) continue;
        e.stopped = true;
        if (!e.running) {
            e.root.destroy();
            e.root = {};
        }
    }
    if (_ticking == 0) Compact();
}

void SequenceScheduler::Tick() {
    ++_ticking;
    // Sequences started during this pass already ran their first step and wait at least a frame.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped) continue;
        Sequence::Handle root = _entries[i].root;
        if (!Innermost(root).promise().IsReady()) continue;
        _entries[i].running = true;
        Resume(root);
        // _entries may have grown (and moved) during the step; index i still names the same entry.
        Entry& e = _entries[i];
        e.running = false;
        // The local root is used because Clear may have blanked e.root during the step.
        if (e.stopped || root.done()) {
            root.destroy();
            e.root = {};
            e.stopped = true;
        }
    }
    --_ticking;
    if (_ticking == 0) Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    for (const Entry& e : _entries)
        if (e.id == handle.Id) return !e.stopped;
    return false;
}

int SequenceScheduler::RunningCount() const {
    int n = 0;
    for (const Entry& e : _entries) n += e.stopped ? 0 : 1;
    return n;
}

void SequenceScheduler::Clear() {
    for (Entry& e : _entries) {
        if (e.root && !e.running) e.root.destroy();
        e.root = {};
        e.stopped = true;
    }
    if (_ticking == 0) Compact();
}

void SequenceScheduler::Compact() {
    // A stopped entry still inside its step stays listed, since the code that resumed it goes back
    // to the entry afterwards.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.stopped && !e.running; }),
                   _entries.end());
}

}  // namespace platform
