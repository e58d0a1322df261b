#pragma once
// Loads scenes by name from content/scenes/<Name>.scene.json. A load replaces the current scene at the end of the
// frame: the scene's objects are destroyed (persistent ones, GameObject::DontDestroyOnLoad, stay), the new
// scene's objects are created and it becomes active, then every scene-loaded listener hears its name. A scene
// that fails to read is not loaded at all: its errors are logged and the current scene goes on.
// The static functions work on the current engine's manager.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/scene/AsyncOperation.h"

namespace platform {

class SceneManager : public EngineSystem {
public:
    using SceneLoadedListener = std::function<void(const std::string& sceneName)>;

    // Replaces the current scene at the end of this frame. False (and a logged error) when no such scene file
    // exists; nothing is unloaded then.
    static bool LoadScene(const std::string& name);
    // Starts reading on a worker thread; the scene is activated at the end of a frame once read and allowed.
    // An unknown name logs an error and returns an operation that is done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static bool SceneExists(const std::string& name);
    // The active scene's name ("Untitled" before the first load).
    static std::string ActiveSceneName();

    // The token removes the listener; listeners run in the order added.
    static int AddSceneLoadedListener(SceneLoadedListener listener);
    static void RemoveSceneLoadedListener(int token);

    // The content folder (process-wide): the app passes the installed one, tests a temporary folder. Resources
    // read from the old folder (templates, materials, clips) are forgotten, and clips load from the new one.
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();

    // On (the default, for headless runs and replays): the end-of-frame step waits for a background read asked
    // for earlier in the frame, so a run is the same frame for frame. The window turns it off so that a long read
    // never stalls a frame; loads then finish in whichever frame the worker is done.
    static void SetDeterministicLoads(bool on);

    void OnEndOfFrame() override;

private:
    struct Listener {
        int Token;
        SceneLoadedListener Call;
    };

    static SceneManager* Current();
    std::shared_ptr<AsyncOperation> Request(const std::string& name, bool background);
    // False when the load failed (the operation is then done and failed).
    bool TakeRead(AsyncOperation& op);
    void Activate(AsyncOperation& op);

    std::deque<std::shared_ptr<AsyncOperation>> _queue;
    std::vector<Listener> _listeners;
    int _nextToken = 1;
    bool _deterministic = true;
};

}  // namespace platform
