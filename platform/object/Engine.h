#pragma once
// Owns the world: objects and their memory, scenes, the clock, the sequence scheduler and the engine systems
// (physics, rendering, audio, UI, scene loading). Step(dt) runs one frame in a fixed order. One engine is current
// at a time; tests make a fresh one per test.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/SequenceScheduler.h"
#include "platform/time/Time.h"

namespace platform {

// A service that takes part in the frame. Systems are created on first use and keep the order of creation.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}             // frame step 2: devices are polled or fed
    virtual void OnFixedUpdate() {}       // step 4, after the components' FixedUpdate: trigger overlaps
    virtual void OnUpdate() {}            // step 5, after the components' Update: tweens advance
    virtual void OnDraw() {}              // step 8, before the GUI pass
    virtual void OnEndOfFrame() {}        // step 9, after destroyed objects are freed: scene changes
};

enum class FramePhase { Idle, Time, Input, Start, FixedUpdate, Update, Sequences, LateUpdate, Draw, EndOfFrame };

struct SceneInfo {
    int Handle = 0;
    std::string Name;
    std::string Path;
};

class Engine {
public:
    // Scene that holds objects kept across scene loads; always loaded, found first.
    static constexpr int PersistentScene = 0;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame of `dt` real seconds (see the frame order in the architecture document).
    void Step(float dt);
    FramePhase Phase() const { return _phase; }
    Clock& GetClock() { return _clock; }
    SequenceScheduler& Sequences() { return _sequences; }

    template <class T> T& GetSystem() {
        for (auto& s : _systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        _systems.push_back({std::type_index(typeid(T)), std::move(sys)});
        return ref;
    }
    template <class T> T* FindSystem() {
        for (auto& s : _systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Scenes. New objects go to the active scene.
    int CreateScene(std::string name, std::string path = {});
    void SetActiveScene(int handle);
    int ActiveScene() const { return _activeScene; }
    const SceneInfo* GetScene(int handle) const;
    // Loaded scenes in load order (the persistent one excluded).
    std::vector<SceneInfo> LoadedScenes() const;
    // Destroys every object of the scene (with OnDisable and OnDestroy) and forgets the scene.
    void UnloadScene(int handle);

    // While a creation batch is open, new objects and components get no Awake/OnEnable; closing the outermost
    // batch runs Awake for all of them, then OnEnable, so every authored field is set before the first Awake.
    void BeginCreation();
    void EndCreation();
    class CreationBatch {
    public:
        explicit CreationBatch(Engine& e) : _e(e) { _e.BeginCreation(); }
        ~CreationBatch() { _e.EndCreation(); }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Engine& _e;
    };

    // Every live object in creation order (destroyed ones excluded).
    // Scenes are walked by index: a callback may load or create one, and finds must not allocate.
    template <class F> void ForEachObject(F&& f) const {
        for (size_t s = 0; s < _scenes.size(); ++s) {
            const int scene = _scenes[s].Handle;
            for (size_t i = 0; i < _objects.size(); ++i) {
                const auto& o = _objects[i];
                if (!o->_destroyed && o->_scene == scene) f(*o);
            }
        }
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachObject([&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (const auto& c : o._components)
                if (!c->_destroyed)
                    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        });
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& info : _scenes)
            for (const auto& o : _objects) {
                if (o->_destroyed || o->_scene != info.Handle) continue;
                if (!includeInactive && !o->ActiveInHierarchy()) continue;
                for (const auto& c : o->_components)
                    if (!c->_destroyed)
                        if (auto* t = ComponentCast<T>(c.get())) return t;
            }
        return nullptr;
    }
    int ObjectCount() const;
    // Frees everything now (with the lifecycle hooks), as at program exit.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };

    GameObject& NewObject(std::string name);
    void Register(Component& c);
    void Awaken(GameObject& o);                 // Awake for components not yet awake
    void EnableComponents(GameObject& o);       // OnEnable for enabled components
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    void DestroyObject(GameObject& o);
    void DestroyComponent(Component& c);
    void RunStarts();
    void FreeDestroyed();
    template <class F> void ForEachRunning(F&& f);

    Clock _clock;
    SequenceScheduler _sequences;
    FramePhase _phase = FramePhase::Idle;
    std::vector<SystemEntry> _systems;
    std::vector<SceneInfo> _scenes;
    int _activeScene = PersistentScene;
    int _nextScene = 1;

    std::vector<std::unique_ptr<GameObject>> _objects;
    uint64_t _nextCreationId = 1;
    int _creationDepth = 0;
    std::vector<Ref<GameObject>> _batch;      // objects created while a batch is open

    std::vector<Component*> _running;         // started components, by (execution order, creation id)
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startScratch;
    bool _anyDestroyed = false;
    Engine* _previous = nullptr;
};

}  // namespace platform
