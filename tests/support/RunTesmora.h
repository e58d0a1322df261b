#pragma once
// Runs the game's executable (TESMORA_BINARY, set by the build) with arguments and collects its exit code and
// everything it printed, so tests can check the program end to end as a player or a script would call it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tesmora::test {

struct RunResult {
    int ExitCode = -1;     ///< the process's exit code; -1 when it could not start or did not exit normally
    std::string Output;    ///< standard output and standard error, interleaved
};

// Runs a shell command line; stdout and stderr are collected together when the command redirects them so.
inline RunResult RunCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `environment` goes before the command, as a shell would take it ("env -u DISPLAY", "SDL_AUDIODRIVER=dummy").
inline RunResult RunTesmora(const std::string& args, const std::string& environment = {}) {
    const std::string prefix = environment.empty() ? "" : environment + " ";
    return RunCommand(prefix + "\"" + TESMORA_BINARY + "\" " + args + " 2>&1");
}

}  // namespace tesmora::test
