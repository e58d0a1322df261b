#include "app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/log/Log.h"

namespace tesmora::app {

namespace {

// Everything the handler needs is ready before a signal can arrive: no allocation, no locale, no stdio in there.
char g_folder[PATH_MAX];
size_t g_folderLength = 0;
CrashReport::FlushFunction g_flush = nullptr;
int g_handOver[2] = {-1, -1};  // the handler writes the signal's number here; the watcher thread reads it
std::atomic<bool> g_handedOver{false};
std::atomic<bool> g_flushDone{false};
// The handler reads these; only a lock-free atomic may be touched in a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
constexpr int MaxFrames = 64;

const char* SignalName(int signo) {
    switch (signo) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "signal";
    }
}

// A fixed buffer that formats text and numbers without the C library's formatting (not safe in a handler).
struct Line {
    char Text[PATH_MAX + 128];
    size_t Length = 0;

    Line& Add(const char* text) {
        while (*text && Length + 1 < sizeof(Text)) Text[Length++] = *text++;
        Text[Length] = '\0';
        return *this;
    }
    Line& Number(unsigned long long value, unsigned base = 10, int width = 1) {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0 && count < 32);
        while (count < width && count < 32) digits[count++] = '0';
        while (count > 0 && Length + 1 < sizeof(Text)) Text[Length++] = digits[--count];
        Text[Length] = '\0';
        return *this;
    }
    void WriteTo(int fd) const {
        size_t done = 0;
        while (done < Length) {
            ssize_t n = ::write(fd, Text + done, Length - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
};

struct CivilTime {
    long long Year;
    unsigned Month, Day, Hour, Minute, Second;
};

// UTC calendar time from seconds since 1970 (days to civil date after H. Hinnant's algorithm); gmtime is not
// on the list of calls safe in a handler.
CivilTime ToCivil(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    CivilTime t{};
    t.Day = dayOfYear - (153 * mp + 2) / 5 + 1;
    t.Month = mp < 10 ? mp + 3 : mp - 9;
    t.Year = static_cast<long long>(yearOfEra) + era * 400 + (t.Month <= 2 ? 1 : 0);
    t.Hour = static_cast<unsigned>(rest / 3600);
    t.Minute = static_cast<unsigned>(rest % 3600 / 60);
    t.Second = static_cast<unsigned>(rest % 60);
    return t;
}

// Creates the crash folder and its parents; mkdir is safe in a handler.
void MakeFolder() {
    char path[PATH_MAX];
    std::memcpy(path, g_folder, g_folderLength + 1);
    for (size_t i = 1; i <= g_folderLength; ++i) {
        if (path[i] != '/' && path[i] != '\0') continue;
        const char kept = path[i];
        path[i] = '\0';
        ::mkdir(path, 0700);
        path[i] = kept;
    }
}

void CopyFile(const char* from, int to) {
    int fd = ::open(from, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        if (::write(to, buffer, static_cast<size_t>(n)) != n) break;
    ::close(fd);
}

void WriteReport(int signo, const siginfo_t* info) {
    const long long now = static_cast<long long>(::time(nullptr));
    const CivilTime t = ToCivil(now);
    const auto pid = static_cast<unsigned long long>(::getpid());

    Line path;
    path.Add(g_folder).Add("/crash-").Number(static_cast<unsigned long long>(t.Year), 10, 4).Number(t.Month, 10, 2);
    path.Number(t.Day, 10, 2).Add("-").Number(t.Hour, 10, 2).Number(t.Minute, 10, 2).Number(t.Second, 10, 2);
    path.Add("-").Number(pid).Add(".txt");
    MakeFolder();
    const int fd = ::open(path.Text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    Line head;
    head.Add("Tesmora crash report\nsignal: ").Number(static_cast<unsigned>(signo)).Add(" (").Add(SignalName(signo));
    head.Add(")\ncode: ");
    if (info && info->si_code < 0) head.Add("-").Number(static_cast<unsigned>(-info->si_code));
    else head.Number(info ? static_cast<unsigned>(info->si_code) : 0u);
    head.Add(info && info->si_code <= 0 ? " (sent by a process)" : " (a fault)");
    // A sent signal carries its sender; a fault carries the address that faulted (the same bytes in siginfo_t).
    if (info && info->si_code <= 0) head.Add("\nsent by pid: ").Number(static_cast<unsigned>(info->si_pid));
    else head.Add("\naddress: 0x").Number(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0, 16);
    head.Add("\npid: ").Number(pid).Add("\ntime: ").Number(static_cast<unsigned long long>(t.Year), 10, 4).Add("-");
    head.Number(t.Month, 10, 2).Add("-").Number(t.Day, 10, 2).Add("T").Number(t.Hour, 10, 2).Add(":");
    head.Number(t.Minute, 10, 2).Add(":").Number(t.Second, 10, 2).Add("Z\n\n");
    head.Add("backtrace (the handler's own frames first):\n");

    if (fd >= 0) {
        head.WriteTo(fd);
        void* frames[MaxFrames];
        const int count = ::backtrace(frames, MaxFrames);
        ::backtrace_symbols_fd(frames, count, fd);
        Line maps;
        maps.Add("\nmemory map (places the addresses above):\n").WriteTo(fd);
        CopyFile("/proc/self/maps", fd);
        ::close(fd);
    }

    Line notice;
    notice.Add("tesmora: ended by ").Add(SignalName(signo));
    if (fd >= 0) notice.Add("; crash report written to ").Add(path.Text);
    else notice.Add("; the crash report could not be written to ").Add(g_folder);
    notice.Add("\n").WriteTo(STDERR_FILENO);
}

// Ends the process with `signo` as if no handler had been there.
[[noreturn]] void EndWith(int signo) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signo, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signo);
    ::_exit(128 + signo);  // not reached: the default action of these signals ends the process
}

extern "C" void OnFatalSignal(int signo, siginfo_t* info, void*) {
    WriteReport(signo, info);
    // si_code 0 or below: kill, tgkill, sigqueue, abort. A fault is positive (SEGV_MAPERR, ILL_ILLOPN, ...).
    const bool sent = info != nullptr && info->si_code <= 0;
    if (sent && g_flush != nullptr && g_handOver[1] >= 0 && !g_handedOver.exchange(true)) {
        const unsigned char byte = static_cast<unsigned char>(signo);
        // This thread waits (the game stands still) while the watcher flushes; an atomic load and a sleep are
        // all it does, both safe here.
        if (::write(g_handOver[1], &byte, 1) == 1) {
            for (int waited = 0; waited < CrashReport::FlushLimitMilliseconds && !g_flushDone.load(); waited += 10) {
                const timespec step{0, 10'000'000};
                ::nanosleep(&step, nullptr);
            }
        }
    }
    EndWith(signo);
}

void WatchHandOver(int readEnd) {
    unsigned char byte = 0;
    ssize_t n;
    do {
        n = ::read(readEnd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) return;
    g_flush();
    g_flushDone.store(true);
}

}  // namespace

std::filesystem::path CrashReport::DefaultFolder() {
    // The XDG rule: a relative XDG_STATE_HOME is ignored.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::filesystem::path(state) / "tesmora";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "state" / "tesmora";
    return {};
}

bool CrashReport::Install(const std::filesystem::path& folder, FlushFunction flushSaves) {
    const std::string text = folder.lexically_normal().string();
    if (text.empty() || text.size() + 64 >= sizeof(g_folder)) {
        platform::Log::Error("Crash reports are off: the crash folder '" + text +
                             "' is empty or too long (set XDG_STATE_HOME or HOME)");
        return false;
    }
    std::memcpy(g_folder, text.c_str(), text.size() + 1);
    g_folderLength = text.size();
    while (g_folderLength > 1 && g_folder[g_folderLength - 1] == '/') g_folder[--g_folderLength] = '\0';

    // The first backtrace loads the unwinder (it allocates); done here, the one in the handler does not.
    void* frames[2];
    ::backtrace(frames, 2);

    if (flushSaves != nullptr && g_handOver[0] < 0 && ::pipe2(g_handOver, O_CLOEXEC) == 0) {
        g_flush = flushSaves;
        // The watcher starts with the fatal signals blocked, so they go to the other threads: a handler waiting
        // on the watcher's own thread would wait for itself.
        sigset_t fatal, previous;
        sigemptyset(&fatal);
        for (int signo : FatalSignals) sigaddset(&fatal, signo);
        ::pthread_sigmask(SIG_BLOCK, &fatal, &previous);
        std::thread(WatchHandOver, g_handOver[0]).detach();
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    // A stack overflow leaves no stack to run the handler on: the main thread gets a spare one.
    static char spareStack[64 * 1024];
    stack_t spare{};
    spare.ss_sp = spareStack;
    spare.ss_size = sizeof spareStack;
    ::sigaltstack(&spare, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default on entry: a second fault while the report is written ends the process at once.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (int signo : FatalSignals) {
        if (::sigaction(signo, &action, nullptr) != 0) {
            platform::Log::Error(std::string("Crash reports are off: cannot handle ") + SignalName(signo) + ": " +
                                 std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace tesmora::app
