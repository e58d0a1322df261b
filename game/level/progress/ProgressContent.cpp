/*
 * Builds the wing list from JSON text, level by level. Authored keeps one cached list per content
 * root and fills it through LoadFile, which hands the file's text to Parse; Parse passes each wing
 * entry to ReadWing, which passes each of its scenes to ReadScene. The two name sets are created
 * in Parse and handed down, so names are compared over the whole list. A bad scene costs only
 * itself, a bad wing field costs the wing with all its scenes, and a bad root object costs the
 * whole list.
 */
#include "game/level/progress/ProgressContent.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/JsonReader.h"
#include "platform/storage/AtomicFile.h"

namespace GameEngine {
namespace {

using platform::ContentJson;
using platform::JsonReader;
using Need = JsonReader::Need;

// Every bad entry gives one line and is left out; the reads of an entry stop at its first bad field.
constexpr std::string_view LeftOut = "the entry is left out";

bool ReadScene(JsonReader& r, const ContentJson& entry, const std::string& at, std::set<std::string>& sceneNames,
               ProgressScene& scene) {
    if (!entry.is_object()) return r.Expected(at, "an object", entry, LeftOut);
    // The count is read as 64 bits and limited to 0..INT32_MAX, so the narrowing cast after the
    // checks cannot change its value.
    std::int64_t playCount = 0;
    const bool ok = r.OnlyKeys(entry, at, {"SceneName", "LevelCompleted", "LevelUnlocked", "PlayCount"}, LeftOut) &&
                    r.Name(entry, at, "SceneName", scene.SceneName, "a non-empty name", Need::Required, LeftOut) &&
                    r.Flag(entry, at, "LevelCompleted", scene.LevelCompleted, Need::Optional, LeftOut) &&
                    r.Flag(entry, at, "LevelUnlocked", scene.LevelUnlocked, Need::Optional, LeftOut) &&
                    r.Whole(entry, at, "PlayCount", playCount, 0, INT32_MAX, Need::Optional, LeftOut);
    if (!ok) return false;
    scene.PlayCount = static_cast<std::int32_t>(playCount);
    // Scenes are found by name across all wings: a second one of a name could never be reached.
    if (!sceneNames.insert(scene.SceneName).second)
        return r.Expected(JsonReader::Member(at, "SceneName"), "a name no other scene has",
                          ContentJson(scene.SceneName), LeftOut);
    return true;
}

bool ReadWing(JsonReader& r, const ContentJson& entry, const std::string& at, std::set<std::string>& wingNames,
              std::set<std::string>& sceneNames, ProgressWing& wing) {
    if (!entry.is_object()) return r.Expected(at, "an object", entry, LeftOut);
    const bool ok = r.OnlyKeys(entry, at, {"WingName", "WingCompleted", "WingUnlocked", "Scenes"}, LeftOut) &&
                    r.Name(entry, at, "WingName", wing.WingName, "a non-empty name", Need::Required, LeftOut) &&
                    r.Flag(entry, at, "WingCompleted", wing.WingCompleted, Need::Optional, LeftOut) &&
                    r.Flag(entry, at, "WingUnlocked", wing.WingUnlocked, Need::Optional, LeftOut);
    if (!ok) return false;
    const ContentJson* scenes = r.List(entry, at, "Scenes", Need::Required, LeftOut);
    if (!scenes) return false;
    // The name is claimed only once the wing's own fields and its list have been accepted, so a
    // wing refused for a bad flag does not block a later wing of that name. A duplicate wing
    // returns before its scenes are read, which leaves their names free as well.
    if (!wingNames.insert(wing.WingName).second)
        return r.Expected(JsonReader::Member(at, "WingName"), "a name no other wing has", ContentJson(wing.WingName),
                          LeftOut);
    const std::string scenesAt = JsonReader::Member(at, "Scenes");
    // A refused scene does not fail the wing; the ones after it move up. From [good, bad, good]
    // the third entry becomes Scenes[1], while messages keep the index it has in the file, 2.
    for (std::size_t s = 0; s < scenes->size(); ++s) {
        ProgressScene scene;
        if (ReadScene(r, (*scenes)[s], JsonReader::Index(scenesAt, s), sceneNames, scene))
            wing.Scenes.push_back(std::move(scene));
    }
    return true;
}

}  // namespace

std::vector<ProgressWing> ProgressContent::Parse(std::string_view json, std::string_view source) {
    std::vector<ProgressWing> wings;
    JsonReader r(source, nullptr);
    std::optional<ContentJson> root = r.ParseObject(json, "an object {\"Wings\": [...]}", "no wings loaded");
    if (!root || !r.OnlyKeys(*root, {}, {"Wings"}, "no wings loaded")) return wings;
    const ContentJson* list = r.List(*root, {}, "Wings", Need::Required, "no wings loaded");
    if (list == nullptr) return wings;

    // Both sets last for one Parse call. A scene name used in wing 0 is therefore refused in wing
    // 1 too, not just within its own wing.
    std::set<std::string> wingNames;
    std::set<std::string> sceneNames;
    for (std::size_t w = 0; w < list->size(); ++w) {
        ProgressWing wing;
        if (ReadWing(r, (*list)[w], JsonReader::Index("Wings", w), wingNames, sceneNames, wing))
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
    // The statics hold one list for all callers, and each caller gets a copy, so changing flags in
    // the result leaves the cache as it was read.
    static std::mutex mutex;
    static std::filesystem::path cachedRoot;
    static std::vector<ProgressWing> cached;
    static bool loaded = false;
    std::filesystem::path root = platform::ContentFolder::Root();
    // The lock is held during the file read, so callers arriving together wait for one read
    // instead of each doing their own.
    std::lock_guard lock(mutex);
    // An empty root path would equal the initial cachedRoot, hence the separate flag. A failed
    // read also counts as loaded: the empty list is returned until the root changes.
    if (!loaded || root != cachedRoot) {
        cached = LoadFile(root / FileName);
        cachedRoot = root;
        loaded = true;
    }
    return cached;
}

}  // namespace GameEngine
