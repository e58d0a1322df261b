#pragma once
// Things an attacker (or an unlucky player) puts where the game keeps a file: a named pipe, and the temporary of a
// write whose process was killed. The reading is run on a thread with a deadline, so a reader that would hang
// fails its test instead of stalling the whole suite.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>

namespace tesmora::test {

// Makes a named pipe at `path`; false when the system refused.
inline bool MakeNamedPipe(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs `read` and gives true when it returned within `limit`. A read still waiting on the pipe at `pipe` is let go
// by opening the pipe's other end once, so the thread ends and the test can fail cleanly.
template <class Read>
bool FinishesInTime(const std::filesystem::path& pipe, Read&& read,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::future<void> done = std::async(std::launch::async, std::forward<Read>(read));
    if (done.wait_for(limit) == std::future_status::ready) {
        done.get();
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return false;
}

// The id of a process that has ended (started and reaped here), for a temporary its writer no longer owns.
inline long DeadProcessId() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

// The name AtomicFile gives the temporary of a write of `name` by process `pid`.
inline std::string TemporaryName(const std::string& name, long pid, int n = 0) {
    return "." + name + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
}

}  // namespace tesmora::test
