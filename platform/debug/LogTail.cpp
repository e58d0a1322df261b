/*
 * Registers as the log's listener for its lifetime and copies each line into a mutex-guarded ring.
 */
#include "platform/debug/LogTail.h"

#include <algorithm>

#include "platform/debug/DebugText.h"

namespace platform {

LogTail::LogTail() { Log::SetListener(this); }

LogTail::~LogTail() { Log::SetListener(nullptr); }

void LogTail::OnLogLine(LogLevel level, std::string_view text) {
    const size_t n = DebugText::FitWholeLetters(text, MaxLineBytes);
    std::lock_guard lock(_mutex);
    // With 64 slots, the 65th line (_written is 64) lands in slot 0, overwriting the oldest.
    Slot& s = _slots[_written % MaxLines];
    s.Level = level;
    s.Length = n;
    std::copy_n(text.data(), n, s.Text.data());
    ++_written;
}

uint64_t LogTail::Written() const {
    std::lock_guard lock(_mutex);
    return _written;
}

}  // namespace platform
