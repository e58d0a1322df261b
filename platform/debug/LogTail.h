#pragma once
// The last lines of the log, for the window's console: a ring of fixed slots filled as lines are written (from
// any thread), so keeping the tail allocates nothing however much is logged. A line longer than a slot is cut at
// a letter boundary.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "platform/log/Log.h"

namespace platform {

class LogTail : public LogListener {
public:
    static constexpr size_t MaxLines = 64;
    static constexpr size_t MaxLineBytes = 240;

    // Listens to the log while it lives.
    LogTail();
    ~LogTail() override;
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    void OnLogLine(LogLevel level, std::string_view text) override;

    // Calls f(level, text) for the kept lines, oldest first, under the tail's lock (f must not log).
    template <class F> void ForEachLine(F&& f) const {
        std::lock_guard lock(_mutex);
        const size_t first = _written > MaxLines ? _written - MaxLines : 0;
        for (uint64_t i = first; i < _written; ++i) {
            const Slot& s = _slots[i % MaxLines];
            f(s.Level, std::string_view(s.Text.data(), s.Length));
        }
    }
    // Lines written since the start (the tail keeps the last MaxLines of them).
    uint64_t Written() const;

private:
    struct Slot {
        LogLevel Level = LogLevel::Info;
        size_t Length = 0;
        std::array<char, MaxLineBytes> Text{};
    };
    mutable std::mutex _mutex;
    std::array<Slot, MaxLines> _slots{};
    uint64_t _written = 0;
};

}  // namespace platform
