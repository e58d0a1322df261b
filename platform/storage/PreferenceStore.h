#pragma once
// The player's small typed preferences (volumes, shown-once flags) as key-value pairs kept in "prefs.json" in the
// application data folder. Every change is written through at once, atomically, so nothing waits for a flush and a
// crash loses nothing; Save() writes again on request (after a failed write, or to create the file).

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferenceStore {
public:
    // The file name inside the application data folder.
    static constexpr const char* FileName = "prefs.json";

    // A store kept in `file`. Nothing is read until the first call that needs it.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The game's store, in AppData::Folder(). Follows the folder: when it changes (tests, `--data-dir`), the same
    // object moves to the new file and reloads.
    static PreferenceStore& Default();

    // Each key holds one value of one type. Setting a key with another type replaces the old value and its type.
    // A getter returns `fallback` when the key is absent or holds another type: an int key read as float gives
    // the fallback, not a conversion, so a key reused for another meaning never leaks a wrong value.
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int fallback = 0) const;
    // Non-finite values are refused with a warning (a JSON file cannot hold them); the old value stays.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store now. False (with an error line) when the file could not be written.
    bool Save();

    std::filesystem::path Path() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Rebind(const std::filesystem::path& file);
    void EnsureLoaded() const;
    void Load() const;
    void MoveDamagedAside(const std::string& problem) const;
    // Writes through after a change; the caller holds the lock.
    bool Write();
    template <typename T>
    void Set(std::string_view key, T value);
    template <typename T>
    T Get(std::string_view key, T fallback) const;

    mutable std::mutex _mutex;
    std::filesystem::path _file;
    mutable bool _loaded = false;
    // Set when a damaged file could not be moved aside: writing would destroy it, so the store stays in memory.
    mutable bool _writeBlocked = false;
    mutable std::map<std::string, Value, std::less<>> _values;
};

}  // namespace platform
