#pragma once
// Runs the sequences that components started: resumes each whose wait is over once per frame, in start order,
// and ends them when asked or when their host goes away. Stopping a sequence from inside its own step is safe:
// it is torn down when that step suspends.

#include <cstdint>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {

class Component;

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the first step now; returns an empty handle when the sequence finished within it.
    SequenceHandle Start(Component& host, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& host);
    // Resumes every sequence whose wait is over.
    void Tick();
    bool IsRunning(SequenceHandle handle) const;
    int RunningCount() const;
    void Clear();

private:
    struct Entry {
        uint64_t id = 0;
        const Component* host = nullptr;
        Sequence::Handle root;
        bool running = false;   // inside resume() right now
        bool stopped = false;
    };
    // Resumes until the innermost frame waits; returns false when the root is finished.
    static void Resume(Sequence::Handle root);
    void Compact();

    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _ticking = 0;
};

}  // namespace platform
