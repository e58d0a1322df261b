/*
 * Sends each log line to the innermost capture, the listener and stderr, in that order, under one
 * lock. The setters and the capture's constructor and destructor take the same lock, so the shared
 * pointers and print settings cannot change halfway through a line.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;
bool g_printEnabled = true;
LogListener* g_listener = nullptr;
// Save writers log from worker threads; one lock keeps their lines whole.
std::mutex g_mutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached just for a number outside the enum.
    return "info";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Held while the listener runs. The mutex is not recursive, so a listener that logs, or calls
    // a setter here, would block on its own thread.
    std::lock_guard lock(g_mutex);
    if (g_capture) g_capture->_entries.push_back({level, std::string(text)});
    if (g_listener) g_listener->OnLogLine(level, text);
    // Level and switch affect printing alone; the capture and the listener have already had the
    // line.
    if (g_printEnabled && level >= g_printLevel) {
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_printLevel = level;
}

void Log::SetPrintEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_printEnabled = enabled;
}

void Log::SetListener(LogListener* listener) {
    std::lock_guard lock(g_mutex);
    g_listener = listener;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    // Captures form a stack linked through _outer. They must be destroyed in reverse order of
    // creation, as scoped locals are, or g_capture would point to a capture that is gone.
    _outer = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = _outer;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const auto& e : _entries)
        if (e.Level == level && e.Text == text) return true;
    return false;
}

bool LogCapture::HasContaining(LogLevel level, std::string_view fragment) const {
    for (const auto& e : _entries)
        if (e.Level == level && e.Text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.Level == level) ++n;
    return n;
}

}  // namespace platform
