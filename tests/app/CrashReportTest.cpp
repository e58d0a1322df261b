// A fatal signal leaves a report in the crash folder and still ends the process with that signal; saves are
// flushed only when the signal was sent, not after a real fault. Each case runs in a forked child (the handler
// ends the process it runs in), and once end to end against the game itself.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/CrashReport.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using tesmora::app::CrashReport;
using tesmora::test::TempFolder;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The reports in `folder`: crash-YYYYMMDD-HHMMSS-PID.txt.
std::vector<fs::path> Reports(const fs::path& folder, pid_t pid) {
    std::vector<fs::path> found;
    std::error_code ec;
    const std::regex name("crash-20[0-9]{6}-[0-9]{6}-" + std::to_string(pid) + "\\.txt");
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

void NoCoreDump() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// Set in the child before the handlers go in; the flush leaves this file behind.
std::string g_flushMarker;
void MarkFlushed() { std::ofstream(g_flushMarker) << "flushed"; }

enum class Ending { Kill, Abort, Trap, BadAddress };

struct Case {
    const char* Name;
    Ending How;
    int Signal;
    bool Sent;  // sent (kill, abort): the program is intact and the saves are flushed; a fault: nothing runs
};

[[noreturn]] void End(Ending how) {
    switch (how) {
        case Ending::Kill: kill(getpid(), SIGSEGV); break;
        case Ending::Abort: std::abort();
        case Ending::Trap: __builtin_trap();
        case Ending::BadAddress: {
            // Read through a volatile so the compiler sees no constant address to warn about or fold away.
            volatile std::uintptr_t unmapped = 8;
            *reinterpret_cast<volatile int*>(unmapped) = 1;
            break;
        }
    }
    // A sent signal is handled on this thread (or the main one) while the watcher flushes; wait for the end.
    for (;;) pause();
}

struct Outcome {
    int Status = 0;
    pid_t Pid = 0;
};

Outcome RunChild(const fs::path& folder, const fs::path& marker, Ending how) {
    Outcome outcome;
    outcome.Pid = fork();
    if (outcome.Pid == 0) {
        NoCoreDump();
        g_flushMarker = marker.string();
        if (!CrashReport::Install(folder, &MarkFlushed)) _exit(90);
        End(how);
    }
    waitpid(outcome.Pid, &outcome.Status, 0);
    return outcome;
}

class CrashReportEnding : public testing::TestWithParam<Case> {};

std::string EndingName(const testing::TestParamInfo<Case>& info) {
    constexpr const char* Names[] = {"Kill", "Abort", "Trap", "BadAddress"};
    return Names[static_cast<int>(info.param.How)];
}

}  // namespace

TEST_P(CrashReportEnding, WritesAReportAndEndsWithTheSignal) {
    const Case& c = GetParam();
    TempFolder root;
    // The folder and its parents do not exist yet: the handler makes them.
    const fs::path folder = root / "state" / "tesmora";
    const fs::path marker = root / "flushed";
    const Outcome outcome = RunChild(folder, marker, c.How);

    ASSERT_TRUE(WIFSIGNALED(outcome.Status)) << "status " << outcome.Status;
    EXPECT_EQ(WTERMSIG(outcome.Status), c.Signal);
    const auto reports = Reports(folder, outcome.Pid);
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadFile(reports[0]);
    EXPECT_NE(report.find("signal: " + std::to_string(c.Signal) + " (" + c.Name + ")"), std::string::npos) << report;
    EXPECT_NE(report.find(c.Sent ? "(sent by a process)" : "(a fault)"), std::string::npos) << report;
    EXPECT_NE(report.find("\npid: " + std::to_string(outcome.Pid) + "\n"), std::string::npos) << report;
    // The child signalled itself (kill, abort), so it is its own sender; a fault names no sender.
    EXPECT_EQ(report.find("sent by pid: " + std::to_string(outcome.Pid) + "\n") != std::string::npos, c.Sent) << report;
    // backtrace_symbols_fd writes one "file(symbol+offset) [address]" line per frame; the handler alone is more
    // than one frame, so fewer than two means the backtrace is missing.
    const auto backtrace = report.find("backtrace");
    ASSERT_NE(backtrace, std::string::npos) << report;
    const std::regex frame(R"(\[0x[0-9a-f]+\])");
    const std::string after = report.substr(backtrace);
    EXPECT_GE(std::distance(std::sregex_iterator(after.begin(), after.end(), frame), std::sregex_iterator()), 2)
        << report;
    EXPECT_NE(report.find("memory map"), std::string::npos);
    EXPECT_EQ(fs::exists(marker), c.Sent) << (c.Sent ? "a sent signal flushes the saves first"
                                                     : "after a fault no game code may run");
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportEnding,
                         testing::Values(Case{"SIGSEGV", Ending::Kill, SIGSEGV, true},
                                         Case{"SIGABRT", Ending::Abort, SIGABRT, true},
                                         Case{"SIGILL", Ending::Trap, SIGILL, false},
                                         Case{"SIGSEGV", Ending::BadAddress, SIGSEGV, false}),
                         EndingName);

namespace {

// Sets (or, with none, removes) one environment variable for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(CrashReport, FolderFollowsTheStateHomeAndIgnoresARelativeOne) {
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(CrashReport::DefaultFolder(), fs::path("/var/state/tesmora"));
    }
    {
        // Relative values are invalid by the XDG rules and fall back as if unset.
        ScopedEnvironment state("XDG_STATE_HOME", "state");
        EXPECT_EQ(CrashReport::DefaultFolder(), fs::path("/home/player/.local/state/tesmora"));
    }
    ScopedEnvironment state("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(CrashReport::DefaultFolder(), fs::path("/home/player/.local/state/tesmora"));
    ScopedEnvironment noHome("HOME", std::nullopt);
    EXPECT_EQ(CrashReport::DefaultFolder(), fs::path());
}

namespace {

// True once the process at `pid` catches SIGABRT and SIGILL: the game's handlers are in (the sanitizers catch
// SIGSEGV on their own, so that bit proves nothing).
bool HandlersInstalled(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        const unsigned long long wanted = (1ull << (SIGABRT - 1)) | (1ull << (SIGILL - 1));
        return (caught & wanted) == wanted;
    }
    return false;
}

}  // namespace

TEST(CrashReport, TheGameKilledWithSigsegvLeavesAReportInTheStateHome) {
    TempFolder root;
    const std::string state = (root / "state").string();
    const std::string data = (root / "data").string();
    const pid_t pid = fork();
    if (pid == 0) {
        NoCoreDump();
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(TESMORA_BINARY, TESMORA_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(91);
    }
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HandlersInstalled(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool installed = HandlersInstalled(pid);
    kill(pid, SIGSEGV);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(installed) << "the game never installed its crash handlers";

    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto reports = Reports(root / "state" / "tesmora", pid);
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = ReadFile(reports[0]);
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
    // The signal went to the game's main thread, so its stack reaches main, named (the executable exports its
    // symbols for this).
    const std::string backtrace = report.substr(0, report.find("memory map"));
    EXPECT_NE(backtrace.find("(main+0x"), std::string::npos) << report;
}
