#pragma once
// The engine's log: information, warning and error lines. Content errors and recoverable faults are reported here
// as one line each; tests capture the lines and assert their exact texts.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Hears every line as it is written, from whichever thread writes it, one line at a time (under the log's lock, so
// it must not write to the log itself).
class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void OnLogLine(LogLevel level, std::string_view text) = 0;
};

struct LogEntry {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they are still captured). Headless runs print warnings and up.
    static void SetPrintLevel(LogLevel level);
    // Silences printing entirely (tests); capture still works.
    static void SetPrintEnabled(bool enabled);
    // The one listener (the window's console), or nullptr for none. Not owned; remove it before it goes.
    static void SetListener(LogListener* listener);
};

// Records every line written while it lives (innermost capture only). Main thread only.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // True when a line of that level has exactly that text.
    bool Has(LogLevel level, std::string_view text) const;
    // True when a line of that level contains the fragment.
    bool HasContaining(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> _entries;
    LogCapture* _outer = nullptr;
};

}  // namespace platform
