/*
 * Chooses the per-user data folder and remembers the choice. Resolve tries the candidates in
 * order; Folder creates the result and stores it in g_resolved, while Locate returns the stored or
 * freshly resolved path and stores nothing. SetOverride and Reset drop the stored path so that the
 * next call resolves again. All four public methods hold g_mutex throughout.
 */
#include "platform/storage/AppData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Save writers run on worker threads and ask for the folder too.
std::mutex g_mutex;
std::filesystem::path g_override;
// Empty until Folder() has run; Locate() leaves it so.
std::optional<std::filesystem::path> g_resolved;

// An empty variable counts as unset, as the XDG rules say.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Normalizing works on the text alone and follows no symbolic links: "/data/a/../b" becomes
// "/data/b".
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

std::optional<std::filesystem::path> HomeFolder() {
    if (auto home = Env("HOME")) return std::filesystem::path(*home);
    // No HOME (some service managers): ask the user database instead.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as 0 with `found` null, so both are checked. pw_dir
    // points into `buffer`, so the path copies it before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

// Reads g_override, so the caller must hold g_mutex; calling Folder() or Locate() from here would
// lock it twice.
std::filesystem::path Resolve() {
    if (!g_override.empty()) return Absolute(g_override);
    if (auto dir = Env("TESMORA_DATA_DIR")) return Absolute(*dir);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return (std::filesystem::path(*xdg) / "tesmora").lexically_normal();
    if (auto home = HomeFolder()) return Absolute(*home / ".local" / "share" / "tesmora");
    std::filesystem::path fallback = std::filesystem::temp_directory_path() / "tesmora";
    Log::Warning("Application data folder: neither HOME nor the user database names a home folder; using \"" +
                 fallback.string() + "\" (set TESMORA_DATA_DIR or --data-dir to choose one)");
    return fallback;
}

}  // namespace

std::filesystem::path AppData::Folder() {
    std::lock_guard lock(g_mutex);
    if (g_resolved) return *g_resolved;
    std::filesystem::path folder = Resolve();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::string reason = ec ? ec.message() : "a file of that name is in the way";
        Log::Error("Application data folder \"" + folder.string() + "\" could not be created: " + reason +
                   " (expected a writable folder; saving will fail)");
    }
    g_resolved = folder;
    return folder;
}

std::filesystem::path AppData::Locate() {
    std::lock_guard lock(g_mutex);
    return g_resolved ? *g_resolved : Resolve();
}

void AppData::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    // Made absolute now, so a later change of the current folder does not move it: "saves" set
    // while in /srv stays "/srv/saves".
    g_override = folder.empty() ? std::filesystem::path() : Absolute(folder);
    g_resolved.reset();
}

void AppData::Reset() {
    std::lock_guard lock(g_mutex);
    g_override.clear();
    g_resolved.reset();
}

}  // namespace platform
