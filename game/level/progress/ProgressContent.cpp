#include "game/level/progress/ProgressContent.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/ContentJson.h"
#include "platform/storage/AtomicFile.h"

namespace GameEngine {
namespace {

using platform::ContentJson;

// Walks one entry of the list; the first bad field makes the entry unusable and gives its one error line.
class EntryReader {
public:
    EntryReader(const ContentJson& entry, std::string where, std::string_view source)
        : _entry(entry), _where(std::move(where)), _source(source) {
        if (!entry.is_object()) Fail("", "an object", &entry);
    }

    bool Ok() const { return _ok; }

    void Only(std::initializer_list<std::string_view> known) {
        if (!_ok) return;
        for (auto it = _entry.begin(); it != _entry.end(); ++it) {
            bool found = false;
            for (std::string_view name : known) found = found || it.key() == name;
            if (!found) {
                std::string list;
                for (std::string_view name : known) list.append(list.empty() ? "" : ", ").append(name);
                Fail(it.key(), "one of the fields " + list, nullptr, "unknown field");
                return;
            }
        }
    }

    std::string Name(std::string_view field) {
        const ContentJson* value = Find(field);
        if (!_ok) return {};
        if (value == nullptr) {
            Fail(field, "a non-empty name", nullptr, "missing");
            return {};
        }
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            Fail(field, "a non-empty name", value);
            return {};
        }
        return value->get<std::string>();
    }

    bool Flag(std::string_view field) {
        const ContentJson* value = Find(field);
        if (!_ok || value == nullptr) return false;  // an absent flag is off
        if (!value->is_boolean()) {
            Fail(field, "true or false", value);
            return false;
        }
        return value->get<bool>();
    }

    std::int32_t Count(std::string_view field) {
        const ContentJson* value = Find(field);
        if (!_ok || value == nullptr) return 0;
        if (!value->is_number_integer() || value->get<long long>() < 0 || value->get<long long>() > INT32_MAX) {
            Fail(field, "a whole number from 0 to 2147483647", value);
            return 0;
        }
        return static_cast<std::int32_t>(value->get<long long>());
    }

    const ContentJson* List(std::string_view field) {
        const ContentJson* value = Find(field);
        if (!_ok) return nullptr;
        if (value == nullptr || !value->is_array()) {
            Fail(field, "a list", value, value ? nullptr : "missing");
            return nullptr;
        }
        return value;
    }

    void Fail(std::string_view field, std::string_view expected, const ContentJson* got,
              const char* instead = nullptr) {
        if (!_ok) return;
        _ok = false;
        std::string at = _where;
        if (!field.empty()) at.append(".").append(field);
        std::string what = instead ? std::string(instead) : (got ? "got " + platform::DescribeJson(*got) : "");
        platform::Log::Error(std::string(_source) + ": " + at + ": expected " + std::string(expected) + ", " + what +
                             "; the entry is left out");
    }

private:
    const ContentJson* Find(std::string_view field) const {
        if (!_ok) return nullptr;
        auto it = _entry.find(std::string(field));
        return it == _entry.end() ? nullptr : &*it;
    }

    const ContentJson& _entry;
    std::string _where;
    std::string_view _source;
    bool _ok = true;
};

}  // namespace

std::vector<ProgressWing> ProgressContent::Parse(std::string_view json, std::string_view source) {
    std::vector<ProgressWing> wings;
    ContentJson root;
    std::string syntax;
    if (!platform::ParseContentJson(json, root, syntax)) {
        platform::Log::Error(std::string(source) + ": " + syntax + " (expected {\"Wings\": [...]}); no wings loaded");
        return wings;
    }
    EntryReader top(root, "root", source);
    top.Only({"Wings"});
    const ContentJson* list = top.List("Wings");
    if (list == nullptr) return wings;

    std::set<std::string> wingNames;
    std::set<std::string> sceneNames;
    for (std::size_t w = 0; w < list->size(); ++w) {
        EntryReader entry((*list)[w], "Wings[" + std::to_string(w) + "]", source);
        entry.Only({"WingName", "WingCompleted", "WingUnlocked", "Scenes"});
        ProgressWing wing;
        wing.WingName = entry.Name("WingName");
        wing.WingCompleted = entry.Flag("WingCompleted");
        wing.WingUnlocked = entry.Flag("WingUnlocked");
        const ContentJson* scenes = entry.List("Scenes");
        if (entry.Ok() && !wingNames.insert(wing.WingName).second)
            entry.Fail("WingName", "a name no other wing has", nullptr, ("\"" + wing.WingName + "\" is taken").c_str());
        if (!entry.Ok()) continue;
        for (std::size_t s = 0; s < scenes->size(); ++s) {
            EntryReader sceneEntry((*scenes)[s], "Wings[" + std::to_string(w) + "].Scenes[" + std::to_string(s) + "]",
                                   source);
            sceneEntry.Only({"SceneName", "LevelCompleted", "LevelUnlocked", "PlayCount"});
            ProgressScene scene;
            scene.SceneName = sceneEntry.Name("SceneName");
            scene.LevelCompleted = sceneEntry.Flag("LevelCompleted");
            scene.LevelUnlocked = sceneEntry.Flag("LevelUnlocked");
            scene.PlayCount = sceneEntry.Count("PlayCount");
            // Scenes are found by name across all wings: a second one of a name could never be reached.
            if (sceneEntry.Ok() && !sceneNames.insert(scene.SceneName).second)
                sceneEntry.Fail("SceneName", "a name no other scene has", nullptr,
                                ("\"" + scene.SceneName + "\" is taken").c_str());
            if (sceneEntry.Ok()) wing.Scenes.push_back(std::move(scene));
        }
        wings.push_back(std::move(wing));
    }
    return wings;
}

std::vector<ProgressWing> ProgressContent::LoadFile(const std::filesystem::path& file) {
    std::string source = platform::ContentFolder::DisplayName(platform::ContentFolder::Root(), file);
    std::optional<std::string> text = platform::AtomicFile::ReadAll(file);
    if (!text) {
        platform::Log::Error(source + ": the game's wing and scene list could not be read (expected a file of " +
                             "wings and scenes); the progress list is empty");
        return {};
    }
    return Parse(*text, source);
}

std::vector<ProgressWing> ProgressContent::Authored() {
    static std::mutex mutex;
    static std::filesystem::path cachedRoot;
    static std::vector<ProgressWing> cached;
    static bool loaded = false;
    std::filesystem::path root = platform::ContentFolder::Root();
    std::lock_guard lock(mutex);
    if (!loaded || root != cachedRoot) {
        cached = LoadFile(root / FileName);
        cachedRoot = root;
        loaded = true;
    }
    return cached;
}

}  // namespace GameEngine
