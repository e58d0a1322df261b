#include "game/core/SaveWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace GameEngine {
namespace {

namespace fs = std::filesystem;

enum class JobKind { Write, Delete, DeleteFolder };

struct Job {
    JobKind Kind = JobKind::Write;
    std::string Path;  // lexically normal, no trailing separator
    std::vector<std::uint8_t> Bytes;
    SaveWriter::Encoder Encode;  // when set, makes Bytes on the worker
    uint64_t Number = 0;
};

struct WriterState {
    std::mutex Mutex;
    std::condition_variable Wake;  // the worker waits here for jobs (see IdleLook)
    std::condition_variable Done;  // callers wait here for their jobs to finish
    std::deque<Job> Queue;
    // The job being applied (its bytes already moved out); Busy says whether there is one.
    JobKind CurrentKind = JobKind::Write;
    std::string CurrentPath;
    uint64_t CurrentNumber = 0;
    bool Busy = false;
    uint64_t Queued = 0;    // number of the last job queued
    uint64_t Finished = 0;  // number of the last job finished; jobs finish in queue order
    std::thread* Worker = nullptr;
    bool Stopping = false;
    bool ShutDown = false;
};

// How long an idle worker sleeps before it looks at the queue again. Queuing a job does not wake it: waking a
// sleeping thread is a system call that would cost the game's thread more than the rest of a save. A write so
// starts within this time, which nobody notices; whoever needs a job finished (a load of its file, a flush, the
// exit) wakes the worker at once.
constexpr std::chrono::milliseconds IdleLook{50};

// Replaced (and the old one abandoned) in a forked child: the worker thread did not survive the fork, and its
// mutex and condition variables may be mid-use. The child starts with an empty queue; the parent's queued writes
// stay the parent's to finish.
std::atomic<WriterState*> g_state{nullptr};

void ShutdownAtExit() { SaveWriter::Shutdown(); }

// Signal handling state (see InstallShutdownHandlers).
constexpr int ShutdownSignals[] = {SIGINT, SIGTERM, SIGHUP};
int g_signalPipe[2] = {-1, -1};
std::atomic<bool> g_signalSeen{false};
std::atomic<bool> g_signalsInstalled{false};

void AfterForkInChild() {
    g_state.store(new WriterState(), std::memory_order_release);
    if (g_signalsInstalled.exchange(false)) {
        // The watcher thread is gone too: a signal must act as it would without us.
        for (int signo : ShutdownSignals) std::signal(signo, SIG_DFL);
        g_signalSeen.store(false);
    }
}

WriterState& State() {
    static WriterState* const first = [] {
        auto* state = new WriterState();
        g_state.store(state, std::memory_order_release);
        pthread_atfork(nullptr, nullptr, &AfterForkInChild);
        std::atexit(&ShutdownAtExit);
        return state;
    }();
    (void)first;
    return *g_state.load(std::memory_order_acquire);
}

// The path as one spelling, so that "Progress/./0_Progress.binary" and "Progress//0_Progress.binary" wait for
// each other. The store builds clean paths, so the costly normalisation is skipped when nothing needs it.
std::string Key(const fs::path& path) {
    std::string key = path.native();
    const bool clean = key.find("//") == std::string::npos && key.find("/./") == std::string::npos &&
                       key.find("/../") == std::string::npos && !key.ends_with("/.") && !key.ends_with("/..") &&
                       !key.starts_with("./") && !key.starts_with("../");
    if (!clean) key = path.lexically_normal().native();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

bool Touches(JobKind kind, const std::string& jobPath, const std::string& file) {
    if (jobPath == file) return true;
    return kind == JobKind::DeleteFolder && file.size() > jobPath.size() &&
           file.compare(0, jobPath.size(), jobPath) == 0 && file[jobPath.size()] == '/';
}

void Apply(Job& job) {
    std::error_code ec;
    switch (job.Kind) {
        case JobKind::Write:
            if (job.Encode && !job.Encode(job.Path, job.Bytes)) return;  // the encoder said why
            platform::AtomicFile::Replace(job.Path, std::as_bytes(std::span(job.Bytes)));  // logs its own failures
            return;
        case JobKind::Delete:
            fs::remove(job.Path, ec);
            if (ec)
                platform::Log::Error("Could not delete save file \"" + job.Path + "\": " + ec.message());
            return;
        case JobKind::DeleteFolder:
            fs::remove_all(job.Path, ec);
            if (ec)
                platform::Log::Error("Could not delete save folder \"" + job.Path + "\": " + ec.message());
            return;
    }
}

void RunWorker(WriterState* state) {
    std::unique_lock lock(state->Mutex);
    for (;;) {
        state->Wake.wait_for(lock, IdleLook, [&] { return state->Stopping || !state->Queue.empty(); });
        if (state->Queue.empty() && !state->Stopping) continue;
        if (state->Queue.empty()) return;  // stopping, and everything is written
        Job job = std::move(state->Queue.front());
        state->Queue.pop_front();
        state->CurrentKind = job.Kind;
        state->CurrentPath = job.Path;
        state->CurrentNumber = job.Number;
        state->Busy = true;
        lock.unlock();
        Apply(job);
        lock.lock();
        state->Busy = false;
        state->Finished = job.Number;
        state->Done.notify_all();
    }
}

void Enqueue(JobKind kind, const fs::path& path, std::vector<std::uint8_t> bytes, SaveWriter::Encoder encode = {}) {
    std::string key = Key(path);
    WriterState& state = State();
    std::unique_lock lock(state.Mutex);
    Job job{kind, std::move(key), std::move(bytes), std::move(encode), ++state.Queued};
    if (state.ShutDown) {
        // After the exit flush nobody would drain a queue: write at once. The lock keeps such writes in order.
        Apply(job);
        state.Finished = job.Number;
        return;
    }
    state.Queue.push_back(std::move(job));
    if (state.Worker == nullptr) state.Worker = new std::thread(RunWorker, &state);
}

void WaitUntilFinished(WriterState& state, std::unique_lock<std::mutex>& lock, uint64_t number) {
    if (state.Finished >= number) return;
    state.Wake.notify_one();  // the caller waits: the worker must not sit out its idle sleep
    state.Done.wait(lock, [&] { return state.Finished >= number; });
}

const char* SignalName(int signo) {
    switch (signo) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal";
    }
}

extern "C" void OnShutdownSignal(int signo) {
    if (g_signalSeen.exchange(true)) {
        // A second signal while the first one's flush runs: the player insists, end now.
        std::signal(signo, SIG_DFL);
        std::raise(signo);
        return;
    }
    int savedErrno = errno;
    unsigned char byte = static_cast<unsigned char>(signo);
    ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    (void)written;
    errno = savedErrno;
}

void WatchShutdownSignals(int readEnd) {
    unsigned char byte = 0;
    for (;;) {
        ssize_t got = ::read(readEnd, &byte, 1);
        if (got == 1) break;
        if (got < 0 && errno == EINTR) continue;
        return;  // the pipe is gone: nothing more to watch
    }
    int signo = byte;
    platform::Log::Info(std::string("Received ") + SignalName(signo) +
                        ": writing the pending save files before the game ends");
    SaveWriter::Flush();
    std::signal(signo, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signo);
    ::_exit(128 + signo);  // not reached: the default action of these signals ends the process
}

}  // namespace

void SaveWriter::Write(std::filesystem::path file, std::vector<std::uint8_t> bytes) {
    Enqueue(JobKind::Write, file, std::move(bytes));
}

void SaveWriter::Write(std::filesystem::path file, Encoder encode) {
    Enqueue(JobKind::Write, file, {}, std::move(encode));
}

void SaveWriter::Delete(std::filesystem::path file) { Enqueue(JobKind::Delete, file, {}); }

void SaveWriter::DeleteFolder(std::filesystem::path folder) { Enqueue(JobKind::DeleteFolder, folder, {}); }

void SaveWriter::WaitFor(const std::filesystem::path& file) {
    WriterState& state = State();
    std::string key = Key(file);
    std::unique_lock lock(state.Mutex);
    // Jobs finish in queue order, so waiting for the last one that touches the file waits for all of them.
    uint64_t last = 0;
    for (auto it = state.Queue.rbegin(); it != state.Queue.rend() && last == 0; ++it)
        if (Touches(it->Kind, it->Path, key)) last = it->Number;
    if (last == 0 && state.Busy && Touches(state.CurrentKind, state.CurrentPath, key)) last = state.CurrentNumber;
    if (last != 0) WaitUntilFinished(state, lock, last);
}

void SaveWriter::Flush() {
    WriterState& state = State();
    std::unique_lock lock(state.Mutex);
    WaitUntilFinished(state, lock, state.Queued);
}

int SaveWriter::PendingCount() {
    WriterState& state = State();
    std::lock_guard lock(state.Mutex);
    return static_cast<int>(state.Queued - state.Finished);
}

void SaveWriter::Shutdown() {
    WriterState& state = State();
    std::thread* worker = nullptr;
    {
        std::unique_lock lock(state.Mutex);
        if (state.ShutDown) return;
        WaitUntilFinished(state, lock, state.Queued);
        state.Stopping = true;
        state.ShutDown = true;
        worker = std::exchange(state.Worker, nullptr);
        state.Wake.notify_all();
    }
    if (worker != nullptr) {
        if (worker->get_id() == std::this_thread::get_id()) {
            worker->detach();
        } else {
            worker->join();
        }
        delete worker;
    }
}

void SaveWriter::InstallShutdownHandlers() {
    if (g_signalsInstalled.exchange(true)) return;
    State();  // the exit flush and the fork rule are in place before any signal can arrive
    if (::pipe2(g_signalPipe, O_CLOEXEC) != 0) {
        platform::Log::Error(std::string("Could not watch for shutdown signals (pending saves may be lost if the "
                                         "game is ended by a signal): ") +
                             std::system_category().message(errno));
        g_signalsInstalled.store(false);
        return;
    }
    std::thread(WatchShutdownSignals, g_signalPipe[0]).detach();

    struct sigaction action {};
    action.sa_handler = &OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : ShutdownSignals) sigaction(signo, &action, nullptr);
}

}  // namespace GameEngine
