/*
 * Replaces whole files so that a reader finds either the old content or the new, and reads such
 * files back under a size limit. Replace writes a temporary file beside the target, flushes it,
 * renames it over the target and then flushes the folder; that order is what keeps a crash from
 * leaving a half-written target. Failures are logged here and returned as false or nullopt, so
 * callers need only decide how to go on.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Shared by all threads of the process. Wrapping round does no harm, because O_EXCL refuses a name
// that is in use.
std::atomic<unsigned> g_tempCounter{0};

std::string ErrnoText(int error) { return std::system_category().message(error); }

// Only for failures up to and including the rename, as the message promises that the old file is
// unchanged.
void LogReplaceFailure(const std::filesystem::path& target, std::string_view step, const std::string& reason) {
    Log::Error("Could not write file \"" + target.string() + "\": " + std::string(step) + " failed: " + reason +
               " (the previous file, if any, is unchanged)");
}

// write may take only part of the data: if 4 of 10 bytes are accepted, the next round starts at
// byte 4 with 6 left. A call interrupted by a signal is repeated. Empty data succeeds without a
// write.
bool WriteAllBytes(int fd, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new file is in place by then, so
// that is only worth a warning.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("File \"" + target.string() + "\" was written but its folder could not be opened to flush it: " +
                     ErrnoText(errno));
        return;
    }
    // EINVAL is how a file system says it cannot sync a folder, so it is passed over silently.
    if (::fsync(fd) != 0 && errno != EINVAL)
        Log::Warning("File \"" + target.string() + "\" was written but its folder could not be flushed: " +
                     ErrnoText(errno));
    ::close(fd);
}

}  // namespace

bool AtomicFile::Replace(const std::filesystem::path& target, std::string_view data) {
    return Replace(target, std::as_bytes(std::span<const char>(data.data(), data.size())));
}

bool AtomicFile::Replace(const std::filesystem::path& target, std::span<const std::byte> data) {
    // A path such as "saves/" ends in a separator and names no file.
    if (target.empty() || !target.has_filename()) {
        LogReplaceFailure(target, "naming the file", "the path has no file name");
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    // A bare "slot.json" has an empty parent, which could be neither created nor opened for the
    // flush.
    if (folder.empty()) folder = ".";

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        LogReplaceFailure(target, "creating its folder", ec.message());
        return false;
    }

    // The temporary sits in the target's folder so that the rename never crosses file systems; the pid and the
    // counter keep concurrent writers (threads or processes) from sharing one.
    // The name is built by appending: g++ 12 warns falsely (-Wrestrict) on "." + string here.
    std::string prefix(".");
    // For save.json, process 1234 and counter 0 the name becomes ".save.json.tmp-1234-0".
    prefix.append(target.filename().string()).append(".tmp-").append(std::to_string(::getpid())).append("-");
    std::filesystem::path temp;
    int fd = -1;
    // A name may already exist, for instance left by a crashed process that had the same pid. Only
    // that case is worth another number; any other error would recur, so the loop stops with errno
    // still describing it.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / (prefix + std::to_string(g_tempCounter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogReplaceFailure(target, "creating a temporary file", ErrnoText(errno));
        return false;
    }

    // Takes the error by value because close and unlink may overwrite errno before it is logged.
    auto fail = [&](std::string_view step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        LogReplaceFailure(target, step, ErrnoText(error));
        return false;
    };

    int error = 0;
    if (!WriteAllBytes(fd, reinterpret_cast<const char*>(data.data()), data.size(), error))
        return fail("writing", error);
    // The data must reach the disk before the rename does, or a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0) return fail("flushing to disk", errno);
    int closed = ::close(fd);
    // Linux releases the descriptor even when close reports an error, and another thread may
    // already have been given the same number, so `fail` must not close it again.
    fd = -1;
    if (closed != 0) return fail("closing", errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replacing the old file", errno);

    // The new content is in place from here on, so a failed folder flush only warns and the result
    // stays true.
    SyncFolder(folder, target);
    return true;
}

// A missing file is an ordinary answer and gives nullopt without a log entry; other failures are
// logged. An empty file gives an empty string, which callers can tell apart from nullopt.
std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& path, std::size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is itself a file, so the wanted file cannot
        // exist either.
        if (errno != ENOENT && errno != ENOTDIR)
            Log::Error("Could not read file \"" + path.string() + "\": " + ErrnoText(errno));
        return std::nullopt;
    }
    auto fail = [&](const std::string& reason) {
        ::close(fd);
        Log::Error("Could not read file \"" + path.string() + "\": " + reason);
        return std::nullopt;
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(ErrnoText(errno));
    // Only regular files: a device or a pipe at that path could block or never end.
    if (!S_ISREG(info.st_mode)) return fail("not a regular file (expected a file the game wrote)");
    // Checked before reserving, so an oversized file never causes a large allocation. A file of
    // exactly `limit` bytes is accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return fail("it is " + std::to_string(info.st_size) + " bytes (expected at most " + std::to_string(limit) +
                    ")");

    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        // A read may return less than asked for; only 0 marks the end of the file.
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(ErrnoText(errno));
        }
        if (got == 0) break;
        // The file may grow while it is read; the limit still holds.
        if (content.size() + static_cast<std::size_t>(got) > limit)
            return fail("it grew past " + std::to_string(limit) + " bytes while being read");
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace platform
