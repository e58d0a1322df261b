/*
 * Looks for dead ends in the content by running a fixed series of rules over scene descriptions.
 * CheckContent gathers the wings, scenes and replays into a Content, Run hands it to a Rules
 * object, and the rules append their lines to one shared error list. Rules also pass findings on
 * to later ones: the constructor flattens the play order, GameScenes records the start scene that
 * Exits consults, and Exits and LevelSelectAreas collect the names that Reachable accepts. The
 * sequence in Run therefore matters.
 */
#include "game/level/SoftLockCheck.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/progress/ProgressContent.h"
#include "game/level/triggers/FinishLevel.h"
#include "game/level/triggers/LevelSelectArea.h"
#include "game/level/triggers/TriggerZone.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/AtomicFile.h"

namespace GameEngine {

namespace {

using platform::ComponentDescription;
using platform::ObjectDescription;
using platform::SceneDescription;

// The value an object ends up with: a scene's override comes after its template's.
const platform::ContentJson* LastField(const ComponentDescription& c, const char* name) {
    const platform::ContentJson* found = nullptr;
    // No early return: with a template value 1 followed by an override 2, the scan has to reach
    // the end to give 2. The pointer refers into the description and is valid only as long as it
    // is.
    for (const auto& f : c.Fields)
        if (f.Name == name) found = &f.Value;
    return found;
}

// A missing field and one that holds something other than a string both read as empty, so callers
// need only the one test for blank.
std::string StringField(const ComponentDescription& c, const char* name) {
    const platform::ContentJson* v = LastField(c, name);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// `otherwise` stands in for a field that is absent or not a boolean. A trigger zone that does not
// mention RequiresKey, for instance, counts as requiring a key.
bool BoolField(const ComponentDescription& c, const char* name, bool otherwise) {
    const platform::ContentJson* v = LastField(c, name);
    return v && v->is_boolean() ? v->get<bool>() : otherwise;
}

// Empty, or nothing but spaces and tabs. Names are only tested this way, never trimmed, so "A "
// and "A" stay different names.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Derived types match too, so a subclass of FinishLevel is checked as an exit. A component with a
// null Type matches nothing, which lets the callbacks of ForEach use c.Type without testing it.
template <class T>
bool Is(const ComponentDescription& c) {
    return c.Type && c.Type->DerivesFrom<T>();
}

template <class T, class F>
void ForEach(const SceneDescription& scene, F&& f) {
    for (const ObjectDescription& o : scene.Objects)
        for (const ComponentDescription& c : o.Components)
            if (Is<T>(c)) f(o, c);
}

template <class T>
bool Has(const SceneDescription& scene) {
    bool found = false;
    ForEach<T>(scene, [&](const ObjectDescription&, const ComponentDescription&) { found = true; });
    return found;
}

std::string Where(const SceneDescription& scene, const ObjectDescription& o) {
    return scene.File + ": object '" + o.Label + "'";
}

class Rules {
public:
    Rules(const SoftLockCheck::Content& content, std::vector<std::string>& errors) : _c(content), _errors(errors) {
        // Wings are joined end to end: {A, B} and {C} give A, B, C, so an exit in B with a blank
        // LevelName leads across the wing boundary to C.
        for (const ProgressWing& wing : _c.Wings)
            for (const ProgressScene& s : wing.Scenes) _order.push_back(s.SceneName);
    }

    void PlayOrder() {
        for (const std::string& name : _order)
            if (!_c.SceneNames.count(name))
                _errors.push_back(std::string("content/") + std::string(ProgressContent::FileName) + ": scene '" +
                                  name + "' has no scene file (expected content/scenes/" + name +
                                  ".scene.json); the exit before it leads nowhere");
    }

    void GameScenes() {
        for (const SceneDescription& scene : _c.Scenes)
            ForEach<GameManager>(scene, [&](const ObjectDescription& o, const ComponentDescription& c) {
                for (const char* field : {"StartScene", "LoadingScene", "LevelSelectionScene", "CreditsScene"}) {
                    const std::string name = StringField(c, field);
                    if (!Blank(name) && !_c.SceneNames.count(name))
                        _errors.push_back(Where(scene, o) + " component 'GameManager' field '" + field + "': '" +
                                          name + "' is no scene (expected a scene of content/scenes)");
                    // Recorded even when the name is unknown. That was reported just above, and
                    // Exits asks only whether the name is blank, so one mistake does not produce a
                    // second line there.
                    if (std::string(field) == "StartScene") _startScene = name;
                }
            });
    }

    void Exits() {
        for (const SceneDescription& scene : _c.Scenes)
            ForEach<FinishLevel>(scene, [&](const ObjectDescription& o, const ComponentDescription& c) {
                const std::string target = StringField(c, "LevelName");
                const std::string where = Where(scene, o) + " component '" + c.Type->Name() + "'";
                if (!Blank(target)) {
                    _named.insert(target);
                    if (!_c.SceneNames.count(target))
                        _errors.push_back(where + " leads to '" + target +
                                          "', which is no scene (expected a scene of content/scenes, or a blank "
                                          "LevelName for the next scene of the play order)");
                    // A named exit does not depend on the play order, so its scene needs no place
                    // in a wing.
                    return;
                }
                // With the order A, B, C, a blank exit in A or B has a scene to follow. One in C
                // is at the end and needs a start scene, and one in a scene outside the list has
                // no next scene at all.
                const auto at = std::find(_order.begin(), _order.end(), scene.Name);
                if (at == _order.end())
                    _errors.push_back(where + " leads to the next scene of the play order, but '" + scene.Name +
                                      "' is not in content/" + std::string(ProgressContent::FileName) +
                                      " (expected the scene in a wing, or a LevelName)");
                else if (at + 1 == _order.end() && Blank(_startScene))
                    _errors.push_back(where + " ends the play order, and no game manager names a StartScene to go "
                                              "back to (expected a next scene or a StartScene)");
            });
    }

    void LevelSelectAreas() {
        for (const SceneDescription& scene : _c.Scenes)
            ForEach<LevelSelectArea>(scene, [&](const ObjectDescription&, const ComponentDescription& c) {
                // LevelName counts as a route only when FindLevelWithIndex is explicitly false; an
                // absent flag reads as true and the name is ignored.
                if (!BoolField(c, "FindLevelWithIndex", true)) _named.insert(StringField(c, "LevelName"));
            });
    }

    // After Exits and LevelSelectAreas, which collect the scenes they name.
    void Reachable() {
        for (const SceneDescription& scene : _c.Scenes) {
            // Both are required, so a menu without a level manager or a level without an exit is
            // not held to this rule.
            if (!Has<LevelManager>(scene) || !Has<FinishLevel>(scene)) continue;
            // A single mention is enough: the names form a flat set, not a graph walked from the
            // start scene.
            if (std::find(_order.begin(), _order.end(), scene.Name) != _order.end() || _named.count(scene.Name)) continue;
            _errors.push_back(scene.File + ": level '" + scene.Name +
                              "' cannot be reached from the start (expected it in content/" +
                              std::string(ProgressContent::FileName) + ", or named by an exit or a level select area)");
        }
    }

    void Keys() {
        for (const SceneDescription& scene : _c.Scenes) {
            // Built anew for each scene, because a key has to match a zone in the scene that hands
            // it out. The zones are collected in a full pass first, since a key holder may come
            // before its door in the object list.
            std::set<std::string> doors;
            ForEach<TriggerZone>(scene, [&](const ObjectDescription&, const ComponentDescription& c) {
                const std::string key = StringField(c, "KeyID");
                if (BoolField(c, "RequiresKey", true) && !Blank(key)) doors.insert(key);
            });
            ForEach<CharacterKeyHolder>(scene, [&](const ObjectDescription& o, const ComponentDescription& c) {
                const platform::ContentJson* keys = LastField(c, "KeyIDs");
                if (!keys || !keys->is_array()) return;
                for (const auto& key : *keys)
                    if (key.is_string() && !Blank(key.get<std::string>()) && !doors.count(key.get<std::string>()))
                        _errors.push_back(Where(scene, o) + " holds the key '" + key.get<std::string>() +
                                          "', which no trigger zone of the scene asks for (expected a zone with "
                                          "RequiresKey and KeyID '" + key.get<std::string>() +
                                          "'); the key opens nothing");
            });
        }
    }

    void Replays() {
        for (const auto& [file, replay] : _c.Replays) {
            auto named = [&](int line, const std::string& name) {
                if (!Blank(name) && !_c.SceneNames.count(name))
                    _errors.push_back(file + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                                      ": names the scene '" + name +
                                      "', which is no scene (expected a scene of content/scenes)");
            };
            named(0, replay.Scene);
            for (const platform::ReplayExpectation& x : replay.Expectations) {
                // Which arguments are scene names depends on the kind: the first for these two,
                // all of them for "loads", and the middle one of exactly three for "progress".
                if ((x.Kind == "scene" || x.Kind == "sceneframes") && !x.Args.empty()) named(x.Line, x.Args[0]);
                if (x.Kind == "loads")
                    for (const std::string& name : x.Args) named(x.Line, name);
                if (x.Kind == "progress" && x.Args.size() == 3) named(x.Line, x.Args[1]);
            }
            std::error_code ec;
            // An empty folder skips the lookup, so Run can be given content that has no replay
            // files on disk. With the error code, a path that cannot be queried counts as missing
            // and does not throw.
            if (!_c.ReplayFolder.empty())
                for (const platform::ReplayPlay& play : replay.Plays)
                    if (!std::filesystem::is_regular_file(_c.ReplayFolder / play.File, ec))
                        _errors.push_back(file + ":" + std::to_string(play.Line) + ": plays '" + play.File +
                                          "', which is no replay (expected a file of content/replays)");
        }
    }

private:
    // Both references are borrowed, so the content and the error list must outlive this object.
    const SoftLockCheck::Content& _c;
    std::vector<std::string>& _errors;
    std::vector<std::string> _order;
    std::set<std::string> _named;
    std::string _startScene;
};

}  // namespace

std::vector<std::string> SoftLockCheck::Run(const Content& content) {
    std::vector<std::string> errors;
    Rules rules(content, errors);
    rules.PlayOrder();
    // Must precede Exits: until it has run, _startScene is empty and a blank exit in the last
    // scene would be reported.
    rules.GameScenes();
    rules.Exits();
    rules.LevelSelectAreas();
    rules.Reachable();
    rules.Keys();
    rules.Replays();
    return errors;
}

void SoftLockCheck::CheckContent(const std::filesystem::path& contentRoot, const std::vector<std::string>& sceneNames,
                                 const std::vector<platform::SceneDescription>& scenes, std::vector<std::string>& errors) {
    Content content;
    std::error_code ec;
    const auto wings = contentRoot / ProgressContent::FileName;
    // Without the file the play order is empty, and each exit with a blank LevelName is then
    // reported as outside it.
    if (std::filesystem::is_regular_file(wings, ec)) content.Wings = ProgressContent::LoadFile(wings);
    // Taken from the full list of names, not from `scenes`, so an exit to a scene that exists but
    // did not read cleanly is not reported as leading nowhere.
    content.SceneNames.insert(sceneNames.begin(), sceneNames.end());
    content.Scenes = scenes;
    content.ReplayFolder = contentRoot / "replays";
    std::vector<std::filesystem::path> files;
    // With the error code, a missing folder gives an empty iteration and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(content.ReplayFolder, ec))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        auto text = platform::AtomicFile::ReadAll(path);
        if (!text) continue;
        const std::string shown = "content/replays/" + path.filename().string();
        auto parsed = platform::Replay::Parse(*text, shown);
        if (parsed.Result) content.Replays.emplace_back(shown, std::move(*parsed.Result));
    }
    // Added after whatever the list already holds, since other checks may share it.
    for (auto& line : Run(content)) errors.push_back(std::move(line));
}

}  // namespace GameEngine
