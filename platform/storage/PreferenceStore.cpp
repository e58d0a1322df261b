#include "platform/storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/ContentJson.h"
#include "platform/storage/AppData.h"
#include "platform/storage/AtomicFile.h"

namespace platform {
namespace {

// The file keeps one section per type, so that a value's type survives the trip through JSON (1.0 and 1 would
// otherwise be hard to tell apart by hand) and the file stays readable:
//   { "version": 1, "ints": { "k": 1 }, "floats": { "k": 0.5 }, "strings": { "k": "text" } }
constexpr int FormatVersion = 1;
// Quoted in both damage messages, so the log shows the accepted layout next to what was found.
// Keep it in step with FormatVersion and the section names that Load and Write use.
constexpr const char* Expected =
    "a JSON object {\"version\": 1, \"ints\": {...}, \"floats\": {...}, \"strings\": {...}}";

using Json = nlohmann::json;

// The game's one checked reader: bad syntax, a number beyond a double's range, a key written twice and nesting too
// deep to walk all end as one problem, so a hand-edited file is set aside instead of crashing every start.
std::optional<ContentJson> ParseJson(const std::string& text, std::string& problem) {
    ContentJson root;
    if (!ParseContentJson(text, root, problem)) return std::nullopt;
    return root;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {}

// The static is built once, on the first call, and callers may keep the reference: a folder change
// alters the store's contents, not its address.
PreferenceStore& PreferenceStore::Default() {
    static PreferenceStore store(AppData::Folder() / FileName);
    // Done on each call because the folder may have changed since the last one. With the same
    // path, Rebind returns at once and the loaded values stay.
    store.Rebind(AppData::Folder() / FileName);
    return store;
}

// Nothing is written before the switch, since changes were already written to the old file as they
// were made. The new file is read by the next call that needs values.
void PreferenceStore::Rebind(const std::filesystem::path& file) {
    std::lock_guard lock(_mutex);
    if (file == _file) return;
    _file = file;
    _loaded = false;
    // The block concerned the old path's damaged file, so it must not stop writes to the new one.
    _writeBlocked = false;
    _values.clear();
}

// Returns a copy made under the lock, because Rebind may replace `_file` from another thread.
std::filesystem::path PreferenceStore::Path() const {
    std::lock_guard lock(_mutex);
    return _file;
}

// The caller holds the mutex. Being const, it lets getters trigger the load; the fields it changes
// are mutable for that reason.
void PreferenceStore::EnsureLoaded() const {
    if (_loaded) return;
    // Set before loading, so a load that ends with a damaged file is not tried again on every
    // later call.
    _loaded = true;
    Load();
}

void PreferenceStore::Load() const {
    _values.clear();
    AtomicFile::RemoveStaleTemporaries(_file.parent_path());
    std::error_code ec;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(_file, ec));
    if (!exists) return;  // First run: no preferences yet.

    std::optional<std::string> text = AtomicFile::ReadAll(_file);
    if (!text) {
        MoveDamagedAside("it could not be read");
        return;
    }
    std::string problem;
    std::optional<ContentJson> root = ParseJson(*text, problem);
    if (!root) {
        MoveDamagedAside(problem);
        return;
    }
    if (!root->is_object()) {
        MoveDamagedAside(std::string("the top level is a ") + root->type_name());
        return;
    }
    if (auto version = root->find("version"); version != root->end()) {
        if (!version->is_number_integer() || version->get<long long>() != FormatVersion) {
            MoveDamagedAside("\"version\" is " + DescribeJson(*version));
            return;
        }
    }

    std::map<std::string, Value, std::less<>> values;
    auto readSection = [&](const char* name, const char* wanted, auto accept) -> bool {
        auto section = root->find(name);
        if (section == root->end()) return true;
        if (!section->is_object()) {
            problem = std::string("\"") + name + "\" is a " + section->type_name();
            return false;
        }
        for (const auto& [key, item] : section->items()) {
            std::optional<Value> value = accept(item);
            if (!value) {
                problem = std::string("\"") + name + "\" entry \"" + key + "\" is " + DescribeJson(item) + ", not " +
                          wanted;
                return false;
            }
            if (!values.emplace(key, std::move(*value)).second) {
                problem = "key \"" + key + "\" appears in more than one section";
                return false;
            }
        }
        return true;
    };
    auto acceptInt = [](const ContentJson& item) -> std::optional<Value> {
        if (item.is_number_integer()) {
            if (item.is_number_unsigned()) {
                auto v = item.get<unsigned long long>();
                if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) return static_cast<int>(v);
            } else {
                auto v = item.get<long long>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    return static_cast<int>(v);
            }
        }
        return std::nullopt;
    };
    auto acceptFloat = [](const ContentJson& item) -> std::optional<Value> {
        // A whole number written by hand in the floats section is still meant as a float.
        if (!item.is_number()) return std::nullopt;
        double v = item.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(v);
    };
    auto acceptString = [](const ContentJson& item) -> std::optional<Value> {
        if (!item.is_string()) return std::nullopt;
        return item.get<std::string>();
    };
    if (!readSection("ints", "a 32-bit integer", acceptInt) ||
        !readSection("floats", "a finite 32-bit float", acceptFloat) ||
        !readSection("strings", "a string", acceptString)) {
        MoveDamagedAside(problem);
        return;
    }
    _values = std::move(values);
}

void PreferenceStore::MoveDamagedAside(const std::string& problem) const {
    // Keep the player's file for inspection instead of overwriting it with the next change; an older damaged copy
    // is kept too.
    std::error_code ec;
    std::optional<std::filesystem::path> aside = AtomicFile::MoveAside(_file, ".damaged", ec);
    if (!aside) {
        _writeBlocked = true;
        Log::Error("Preferences file \"" + _file.string() + "\" is damaged: " + problem + " (expected " + Expected +
                   "); it could not be moved aside (" + ec.message() +
                   "), so preferences start empty and are not saved this session");
        return;
    }
    Log::Error("Preferences file \"" + _file.string() + "\" is damaged: " + problem + " (expected " + Expected +
               "); moved it to \"" + aside->string() + "\" and started with no preferences");
}

// The caller must have run EnsureLoaded first; writing an unloaded store would replace the saved
// preferences with an empty map.
bool PreferenceStore::Write() {
    if (_writeBlocked) {
        Log::Error("Preferences not saved to \"" + _file.string() +
                   "\": the damaged file there could not be moved aside and is kept as it is");
        return false;
    }
    // Made as objects explicitly: a default Json is null, and an empty section written as null
    // would be refused by the next load.
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    // The type held by the variant picks the section, which is how Load learns the type again. A
    // float is widened to double, so 0.1f is written with extra digits and narrows back to the
    // same float.
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            floats[key] = *f;
        else
            strings[key] = std::get<std::string>(value);
    }
    Json root = {{"version", FormatVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Invalid UTF-8 in a string is written replaced, not thrown about: a preference is never worth a crash.
    return AtomicFile::Replace(_file, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

// Stores the value, then rewrites the file. A failed write leaves the new value in memory, and the
// next write includes it; setting the same value again returns early, so Save is the way to retry.
template <typename T>
void PreferenceStore::Set(std::string_view key, T value) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    auto it = _values.find(key);
    if (it != _values.end()) {
        // An unchanged value costs no disk write (sliders set the same volume over and over).
        if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    Write();
}

// Returns by value, so the caller holds no reference into the map once the lock is released.
template <typename T>
T PreferenceStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set<int>(key, value); }
int PreferenceStore::GetInt(std::string_view key, int fallback) const { return Get<int>(key, fallback); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // NaN would also defeat the unchanged-value test in Set, as it never equals itself, and the
    // library writes non-finite numbers as null, which acceptFloat refuses.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\": " + std::to_string(value) +
                     " is not a finite number (expected a finite float); the value is not changed");
        return;
    }
    Set<float>(key, value);
}
float PreferenceStore::GetFloat(std::string_view key, float fallback) const { return Get<float>(key, fallback); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}
std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key, std::string(fallback));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    auto it = _values.find(key);
    // An absent key changes nothing, so the file is not rewritten.
    if (it == _values.end()) return;
    _values.erase(it);
    Write();
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    // Loaded even though everything is about to go: this moves a damaged file aside before the
    // write below could replace it.
    EnsureLoaded();
    _values.clear();
    // Written even when already empty, so the file on disk says the same as the store.
    Write();
}

// Loads first, so saving before any other call writes back the existing preferences, not an empty
// set.
bool PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    EnsureLoaded();
    return Write();
}

}  // namespace platform
