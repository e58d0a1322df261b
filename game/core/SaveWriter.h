#pragma once
// The save files' background writer: one worker thread applies writes and deletes in the order they were asked
// for, so files of one path never see an older write land after a newer one, and a delete is never undone by a
// write queued before it. The game's thread only queues work (no system call: an idle worker looks at its queue
// every 50 ms); readers, flushes and the exit wake it and wait for the work that concerns them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace GameEngine {

class SaveWriter {
public:
    SaveWriter() = delete;

    // Fills `bytes` with the content of the file at `path`; false (after logging why) when there is nothing to write.
    using Encoder = std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes)>;

    // Queues a whole-file replace of `file` with `bytes` (atomic: the old file or the new one, never a mix).
    static void Write(std::filesystem::path file, std::vector<std::uint8_t> bytes);
    // The same with the content made on the worker thread: `encode` must own everything it reads (a copy of the
    // record taken at the call), so that the game's later changes never reach this write.
    static void Write(std::filesystem::path file, Encoder encode);
    // Queues the removal of one file; a missing file is not an error.
    static void Delete(std::filesystem::path file);
    // Queues the removal of a folder with everything in it; a missing folder is not an error.
    static void DeleteFolder(std::filesystem::path folder);

    // Returns once every job queued so far that touches `file` (the file itself, or a folder holding it) is done.
    static void WaitFor(const std::filesystem::path& file);
    // Returns once every job queued so far is done.
    static void Flush();
    // Jobs queued and not yet finished (the one being applied included).
    static int PendingCount();

    // Flushes and stops the worker. Called at normal program exit; later jobs are applied at once on the caller's
    // thread, so a save made while the program winds down is still written.
    static void Shutdown();

    // Makes SIGINT, SIGTERM and SIGHUP finish the pending writes before the program ends. The signal handler itself
    // only writes the signal's number to a pipe (safe in a handler); a watcher thread reads it, flushes, restores
    // the signal's default action and raises it again, so the program still ends the way the signal asks (and
    // its exit status says so). A second signal during that flush ends the program at once. Call it once, early.
    static void InstallShutdownHandlers();
};

}  // namespace GameEngine
