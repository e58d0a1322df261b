#pragma once
// A fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) leaves a report: a file in the crash folder named with
// the time and the process id (crash-20270101-174500-1234.txt) holding the signal, a backtrace and the memory map
// that places its addresses. The process still ends with that signal, so its exit status and a core dump say so.
// The handler makes only calls that are safe in a signal handler. Saves are flushed only for a signal that was sent
// (kill, abort): the program is intact, so the handler's thread stands still while a watcher thread runs the flush,
// bounded in time. After a real fault (a bad address, a trap) memory cannot be trusted and nothing of the game runs.

#include <csignal>
#include <filesystem>

namespace tesmora::app {

class CrashReport {
public:
    CrashReport() = delete;

    using FlushFunction = void (*)();

    // The signals that end the program with a report.
    static constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    // How long the flush after a sent signal may take before the program ends anyway (a lock held by the thread
    // that was stopped could make it wait forever).
    static constexpr int FlushLimitMilliseconds = 3000;

    // $XDG_STATE_HOME/tesmora (an absolute XDG_STATE_HOME only), else $HOME/.local/state/tesmora; empty when
    // neither is known.
    static std::filesystem::path DefaultFolder();

    // Installs the handlers. The folder is created when a report is written, not before. `flushSaves` (may be
    // null) is run after a sent signal. False, with one error line, when the handlers cannot be installed or the
    // folder's path is too long. Call once, early in main.
    static bool Install(const std::filesystem::path& folder, FlushFunction flushSaves);
};

}  // namespace tesmora::app
