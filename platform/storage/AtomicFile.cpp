#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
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

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "neither a file nor a folder";
}

}  // namespace

std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& path, std::size_t limit) {
    // Opening a named pipe for reading waits for a writer, forever if none comes; without blocking it opens at
    // once and fstat below refuses it. A regular file reads the same either way.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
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
    if (!S_ISREG(info.st_mode)) return fail("it is " + KindOf(info.st_mode) + " (expected a regular file)");
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return fail("it is " + std::to_string(info.st_size) + " bytes (expected at most " + std::to_string(limit) +
                    ")");

    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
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

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& file, std::string_view suffix,
                                                           std::error_code& error) {
    error.clear();
    // Far more copies than any player keeps; past that the file stays where it is rather than replace one.
    constexpr int MaxCopies = 100000;
    for (int n = 1; n <= MaxCopies; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(suffix);
        if (n > 1) aside += "-" + std::to_string(n);
        // No-replace in one step, so that two damaged loads at once cannot both pick the same free name.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        int failure = errno;
        if (failure == EINVAL || failure == ENOSYS) {
            // A file system without that flag: look first, then rename.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
            if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
            failure = errno;
        }
        if (failure != EEXIST) {
            error = std::error_code(failure, std::system_category());
            return std::nullopt;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

bool AtomicFile::IsTemporaryName(std::string_view name, long* pid) {
    // ".NAME.tmp-PID-N", as Replace builds it; NAME may itself hold ".tmp-", so the last one counts.
    if (name.size() < 2 || name[0] != '.') return false;
    const std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string_view::npos || tag < 1) return false;
    const std::string_view rest = name.substr(tag + 5);
    const std::size_t dash = rest.find('-');
    auto digits = [](std::string_view part) {
        if (part.empty() || part.size() > 18) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return false;
    if (pid) *pid = std::stol(std::string(rest.substr(0, dash)));
    return true;
}

namespace {

bool RemoveIfStale(const std::filesystem::path& file) {
    long pid = 0;
    if (!AtomicFile::IsTemporaryName(file.filename().native(), &pid)) return false;
    // Only a writer that no longer exists: a live one (or one of another user, EPERM) may still rename its file.
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
    std::error_code ec;
    if (!std::filesystem::remove(file, ec) || ec) return false;
    Log::Warning("Removed \"" + file.string() + "\", left by a write of process " + std::to_string(pid) +
                 " that ended before it finished (the file it was writing kept its previous content)");
    return true;
}

}  // namespace

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder, bool recursive) {
    int removed = 0;
    std::error_code ec;
    auto visit = [&](const std::filesystem::directory_entry& entry) {
        std::error_code kind;
        if (entry.is_regular_file(kind) && RemoveIfStale(entry.path())) ++removed;
    };
    if (recursive) {
        for (auto it = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            visit(*it);
    } else {
        for (auto it = std::filesystem::directory_iterator(folder, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            visit(*it);
    }
    return removed;
}

}  // namespace platform
