/*
 * Switches scenes through a queue: a request is checked and queued at once, but the switch itself
 * waits for OnEndOfFrame. A background request starts reading on a worker straight away, while a
 * plain one is read on the main thread when it reaches the front. There TakeRead collects the
 * description and Activate replaces the loaded scenes, builds the objects and calls the listeners.
 * A failed read leaves the current scene running.
 */
#include "platform/scene/SceneManager.h"

#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/Templates.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {
// A scene name is a bare name, so an empty one or one like "ui/menu" is refused. The error_code
// overload makes a file system error count as not found instead of throwing.
bool FileExists(const std::filesystem::path& root, const std::string& name) {
    std::error_code ec;
    return !name.empty() && name.find('/') == std::string::npos &&
           std::filesystem::is_regular_file(ContentFolder::ScenePath(root, name), ec);
}
}  // namespace

SceneManager* SceneManager::Current() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("SceneManager: no engine is running");
        return nullptr;
    }
    return &engine->GetSystem<SceneManager>();
}

// True means only that the file exists and the load is queued. Content errors appear later, when
// the file is read at the end of a frame.
bool SceneManager::LoadScene(const std::string& name) {
    SceneManager* manager = Current();
    if (!manager) return false;
    return !manager->Request(name, false)->Failed();
}

// Without an engine the caller still gets an operation, already done and failed, so polling code
// needs no null check.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    SceneManager* manager = Current();
    if (!manager) {
        auto failed = std::make_shared<AsyncOperation>();
        failed->_scene = name;
        failed->_done = failed->_failed = true;
        return failed;
    }
    return manager->Request(name, true);
}

bool SceneManager::SceneExists(const std::string& name) { return FileExists(ContentFolder::Root(), name); }

std::string SceneManager::ActiveSceneName() {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    const SceneInfo* scene = engine->GetScene(engine->ActiveScene());
    return scene ? scene->Name : std::string();
}

int SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    SceneManager* manager = Current();
    if (!manager) return 0;
    int token = manager->_nextToken++;
    manager->_listeners.push_back({token, std::move(listener)});
    return token;
}

// Stays silent without an engine, so it can be called during shutdown. An unknown token removes
// nothing.
void SceneManager::RemoveSceneLoadedListener(int token) {
    Engine* engine = Engine::Current();
    SceneManager* manager = engine ? engine->FindSystem<SceneManager>() : nullptr;
    if (!manager) return;
    std::erase_if(manager->_listeners, [token](const Listener& l) { return l.Token == token; });
}

// SetRoot comes last because it moves from root, which the first line still needs. Requests
// already made keep the root they copied.
void SceneManager::SetContentRoot(std::filesystem::path root) {
    // Everything read from the old root is forgotten, and clips are looked up under the new one too.
    AudioClip::SetResourceRoot(root / "resources");
    AudioClip::ClearCache();
    RenderAssets::ClearCache();
    Templates::ClearCache();
    ContentFolder::SetRoot(std::move(root));
}

std::filesystem::path SceneManager::ContentRoot() { return ContentFolder::Root(); }

// When on, OnEndOfFrame waits for the worker instead of polling it, so the frame in which a scene
// appears does not depend on read speed.
void SceneManager::SetDeterministicLoads(bool on) {
    if (SceneManager* manager = Current()) manager->_deterministic = on;
}

std::shared_ptr<AsyncOperation> SceneManager::Request(const std::string& name, bool background) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    op->_root = ContentFolder::Root();
    if (!FileExists(op->_root, name)) {
        Log::Error("SceneManager: scene '" + name + "' not found in content/scenes");
        op->_done = op->_failed = true;
        return op;
    }
    // The worker shares only the progress counter, not the operation. Destroying the last copy of
    // a future from std::async waits for its thread.
    if (background) {
        // The worker owns copies of what it reads; the registry is only read (types are registered up front).
        op->_read = std::async(std::launch::async, [name, root = op->_root, progress = op->_workerProgress] {
                        AsyncOperation::ReadResult result;
                        SceneReader reader(TypeRegistry::Global(), root);
                        // Reading fills the first 0.9 of the progress and activation the rest:
                        // half read shows as 0.45.
                        reader.SetProgressCallback([progress](float share) { progress->store(0.9f * share); });
                        result.Scene = reader.ReadScene(name, result.Errors);
                        return result;
                    }).share();
    }
    _queue.push_back(op);
    return op;
}

// Blocks until the worker is done if it is still reading. Returns false when the content had
// errors, before anything in the running scene was touched.
bool SceneManager::TakeRead(AsyncOperation& op) {
    std::vector<std::string> errors;
    if (op._read.valid()) {
        const AsyncOperation::ReadResult& result = op._read.get();
        op._description = result.Scene;
        errors = result.Errors;
    } else {
        SceneReader reader(TypeRegistry::Global(), op._root);
        op._description = reader.ReadScene(op._scene, errors);
    }
    // Keeps a load held by AllowSceneActivation from being read again each frame.
    op._readTaken = true;
    if (!op._description) {
        for (const auto& e : errors) Log::Error(e);
        Log::Error("SceneManager: scene '" + op._scene + "' not loaded (" + std::to_string(errors.size()) +
                   (errors.size() == 1 ? " content error" : " content errors") + "); scene '" + ActiveSceneName() +
                   "' goes on");
        op._done = op._failed = true;
        return false;
    }
    op._progress = 0.9f;
    return true;
}

void SceneManager::Activate(AsyncOperation& op) {
    Engine& engine = *Engine::Current();
    // Copied before CreateScene, or the new scene would be in the list and be unloaded too.
    const std::vector<SceneInfo> previous = engine.LoadedScenes();
    // The new scene is active before the old one goes, so anything created while it unloads lands in it.
    int handle = engine.CreateScene(op._scene, op._description->File);
    engine.SetActiveScene(handle);
    for (const SceneInfo& s : previous) engine.UnloadScene(s.Handle);
    SceneBuilder::Build(*op._description, TypeRegistry::Global(), op._root);
    // Callers may keep the operation for long, so the description is freed now.
    op._description.reset();
    op._progress = 1.0f;
    op._done = true;

    // A copy: a listener may add or remove listeners; removed ones are not called.
    std::vector<Listener> listeners = _listeners;
    // Checks the live list before each call: if the first listener removes the second, the second
    // is skipped. One added meanwhile waits for the next load.
    for (const Listener& l : listeners) {
        bool stillThere = false;
        for (const Listener& now : _listeners) stillThere = stillThere || now.Token == l.Token;
        if (stillThere) l.Call(op._scene);
    }
}

void SceneManager::OnEndOfFrame() {
    // Only requests made before this step: a load asked for while a scene activates waits for the next frame.
    size_t pending = _queue.size();
    while (pending > 0 && !_queue.empty()) {
        std::shared_ptr<AsyncOperation> op = _queue.front();
        if (!op->_readTaken) {
            // A zero wait only polls. An unfinished read stops the loop, so later requests cannot
            // overtake it.
            if (op->_read.valid() && !_deterministic &&
                op->_read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                op->_progress = op->_workerProgress->load();
                break;
            }
            // A failed load is dropped and the next request gets its turn in the same frame.
            if (!TakeRead(*op)) {
                _queue.pop_front();
                --pending;
                continue;
            }
        }
        // Loads apply in request order, so a held activation holds the ones asked for after it.
        if (!op->AllowSceneActivation) break;
        // Removed before activation, since listeners may queue more loads; the local pointer keeps
        // the operation alive.
        _queue.pop_front();
        --pending;
        Activate(*op);
    }
}

}  // namespace platform
