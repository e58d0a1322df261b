#include "platform/debug/LogTail.h"

#include <algorithm>

namespace platform {

LogTail::LogTail() { Log::SetListener(this); }

LogTail::~LogTail() { Log::SetListener(nullptr); }

void LogTail::OnLogLine(LogLevel level, std::string_view text) {
    size_t n = std::min(text.size(), MaxLineBytes);
    // Never end inside a UTF-8 sequence: a cut letter would draw as a replacement mark.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::lock_guard lock(_mutex);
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
