/*
 * Drives object lifetimes and the frame. A new component on an active object gets Awake and
 * OnEnable at once, or when the outermost creation batch closes; OnEnable queues Start, and
 * RunStarts then files the component in the sorted _running list that the frame phases walk.
 * Destroying runs the hooks and marks things dead immediately, but FreeDestroyed releases the
 * memory later, so raw pointers in the lists outlast a destroy made in the middle of a phase. Step
 * and the destructor make their engine current while hooks run, then restore the earlier one.
 */
#include "platform/object/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

namespace {
Engine* g_current = nullptr;

// Creation ids are unique, so two components never tie. A component's ExecutionOrder must not
// change once it has started, because _running is searched by this order.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->CreationId() < b->CreationId();
}
}  // namespace

Engine::Engine() : _previous(g_current) {
    g_current = this;
    // The persistent scene must stay at index 0: finds walk the scenes in this order, and
    // UnloadScene takes a size of 1 to mean that no other scene is left.
    _scenes.push_back({PersistentScene, "DontDestroyOnLoad", {}});
    _activeScene = CreateScene("Untitled");
}

Engine::~Engine() {
    Engine* keep = g_current;
    // Hooks run by DestroyAll may reach the engine through Current(), so it has to be this one.
    g_current = this;
    DestroyAll();
    _sequences.Clear();
    // Systems go last: colliders and renderers leave them from their OnDisable.
    while (!_systems.empty()) _systems.pop_back();
    // If another engine was current it stays so; otherwise the one that was current before this
    // engine was built returns.
    g_current = keep == this ? _previous : keep;
}

Engine* Engine::Current() { return g_current; }

int Engine::CreateScene(std::string name, std::string path) {
    int handle = _nextScene++;
    _scenes.push_back({handle, std::move(name), std::move(path)});
    return handle;
}

void Engine::SetActiveScene(int handle) {
    if (GetScene(handle)) _activeScene = handle;
}

const SceneInfo* Engine::GetScene(int handle) const {
    for (const auto& s : _scenes)
        if (s.Handle == handle) return &s;
    return nullptr;
}

std::vector<SceneInfo> Engine::LoadedScenes() const {
    std::vector<SceneInfo> out;
    for (const auto& s : _scenes)
        if (s.Handle != PersistentScene) out.push_back(s);
    return out;
}

void Engine::UnloadScene(int handle) {
    if (handle == PersistentScene) return;
    // Roots are enough, as DestroyObject takes the children along. The objects are only marked
    // here and leave _objects in FreeDestroyed.
    for (const auto& o : _objects)
        if (!o->_destroyed && o->_scene == handle && !o->_transform.Parent()) DestroyObject(*o);
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [&](const SceneInfo& s) { return s.Handle == handle; }),
                  _scenes.end());
    if (_activeScene == handle) _activeScene = _scenes.size() > 1 ? _scenes.back().Handle : PersistentScene;
}

int Engine::ObjectCount() const {
    int n = 0;
    for (const auto& o : _objects) n += o->_destroyed ? 0 : 1;
    return n;
}

GameObject& Engine::NewObject(std::string name) {
    auto o = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    o->_creationId = _nextCreationId++;
    o->_scene = _activeScene;
    GameObject& ref = *o;
    _objects.push_back(std::move(o));
    if (_creationDepth > 0) _batch.emplace_back(&ref);
    return ref;
}

void Engine::Register(Component& c) {
    c._creationId = _nextCreationId++;
    c._order = c.ExecutionOrder();
    GameObject& o = c.GetGameObject();
    if (_creationDepth > 0) {
        // An object made in the batch with two components is listed three times; the repeats do
        // nothing, since Awaken and EnableComponents skip components already handled.
        _batch.emplace_back(&o);
        return;
    }
    // On an inactive object Awake waits until RefreshActive first finds the object active.
    if (!o.ActiveInHierarchy()) return;
    c._awoken = true;
    c.Awake();
    // Awake may have destroyed or disabled the component, or deactivated its object.
    if (!c._destroyed && c._enabled && o.ActiveInHierarchy()) CallOnEnable(c);
}

void Engine::BeginCreation() { ++_creationDepth; }

void Engine::EndCreation() {
    if (--_creationDepth > 0) return;
    std::vector<Ref<GameObject>> batch;
    // Swapped out first, so a hook that opens a batch of its own fills a fresh list and not the
    // one being walked.
    batch.swap(_batch);
    for (auto& r : batch)
        if (GameObject* o = r.Get(); o && o->ActiveInHierarchy()) Awaken(*o);
    for (auto& r : batch)
        if (GameObject* o = r.Get(); o && o->ActiveInHierarchy()) EnableComponents(*o);
}

void Engine::Awaken(GameObject& o) {
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < o._components.size(); ++i) {
        // The reference survives growth of the vector, which holds pointers to the components.
        Component& c = *o._components[i];
        if (c._awoken || c._destroyed) continue;
        c._awoken = true;
        c.Awake();
        if (o._destroyed || !o.ActiveInHierarchy()) return;
    }
}

void Engine::EnableComponents(GameObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (!c._awoken || c._destroyed || !c._enabled || c._onEnableCalled) continue;
        CallOnEnable(c);
        if (o._destroyed || !o.ActiveInHierarchy()) return;
    }
}

void Engine::CallOnEnable(Component& c) {
    c._onEnableCalled = true;
    c.OnEnable();
    // Start runs once per component: enabling it again after Start queues nothing, and
    // _startQueued prevents a second entry while one is waiting.
    if (!c._destroyed && !c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStart.push_back(&c);
    }
}

void Engine::CallOnDisable(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable; clearing the flag before the hook stops a
    // nested call from running it twice.
    if (!c._onEnableCalled) return;
    c._onEnableCalled = false;
    c.OnDisable();
}

void Engine::DestroyObject(GameObject& o) {
    if (o._destroyed) return;
    _anyDestroyed = true;
    if (o._activeInHierarchy) {
        o._activeInHierarchy = false;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            _sequences.StopAll(c);
            CallOnDisable(c);
        }
    }
    // Children go before their parent's OnDestroy so a parent never hears of a half-dead child.
    std::vector<Transform*> children = o._transform.Children();
    // Walks a copy, so a hook that changes the child list does not disturb the loop.
    for (Transform* child : children) DestroyObject(child->GetGameObject());
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (c._destroyed) continue;
        c._destroyed = true;
        _sequences.StopAll(c);
        // A component that never woke, such as one on an object that was never active, gets no
        // OnDestroy.
        if (c._awoken) c.OnDestroy();
        c.MarkDead();
    }
    o._destroyed = true;
    o.MarkDead();
}

void Engine::DestroyComponent(Component& c) {
    if (c._destroyed) return;
    _anyDestroyed = true;
    _sequences.StopAll(c);
    CallOnDisable(c);
    // The component stays in its object's list until FreeDestroyed, so index loops over that list
    // keep their place.
    c._destroyed = true;
    if (c._awoken) c.OnDestroy();
    c.MarkDead();
}

template <class F> void Engine::ForEachRunning(F&& f) {
    // Starts only join the list in the start step, so the size is fixed while a phase runs.
    const size_t n = _running.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _running[i];
        // Checked at each call, because a component earlier in the phase may have disabled or
        // destroyed this one. Disabled components keep their place in the list.
        if (c->_onEnableCalled && !c->_destroyed) f(*c);
    }
}

void Engine::RunStarts() {
    if (_pendingStart.empty()) return;
    _startScratch.clear();
    // Components enabled by a Start hook land in the emptied _pendingStart and start next frame.
    _startScratch.swap(_pendingStart);
    std::stable_sort(_startScratch.begin(), _startScratch.end(), RunsBefore);
    for (Component* c : _startScratch) {
        c->_startQueued = false;
        // One disabled while waiting is dropped here; its next OnEnable queues it again because
        // _started is still false.
        if (c->_destroyed || c->_started || !c->_onEnableCalled) continue;
        c->_started = true;
        c->Start();
        if (c->_destroyed) continue;
        // With ids 3 and 9 running at order 0, a new id 7 of the same order goes between them.
        _running.insert(std::upper_bound(_running.begin(), _running.end(), c, RunsBefore), c);
    }
    _startScratch.clear();
}

void Engine::FreeDestroyed() {
    if (!_anyDestroyed) return;
    _anyDestroyed = false;
    auto dead = [](Component* c) { return c->_destroyed; };
    // Both raw pointer lists are purged before the erases below free the components they point to.
    _running.erase(std::remove_if(_running.begin(), _running.end(), dead), _running.end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), dead), _pendingStart.end());

    // Components destroyed on their own, on objects that live on.
    for (const auto& o : _objects) {
        if (o->_destroyed) continue;
        auto& comps = o->_components;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->_destroyed; }), comps.end());
    }
    // Unlink the hierarchy of dead objects before any is freed, so no transform reaches freed memory.
    for (const auto& o : _objects) {
        if (!o->_destroyed) continue;
        Transform& t = o->_transform;
        // Only a living parent needs its child list edited; a dead one has its own list cleared in
        // this loop.
        if (t._parent && !t._parent->GetGameObject()._destroyed) {
            auto& siblings = t._parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
            t._parent->MarkDirty();
        }
        t._parent = nullptr;
        t._children.clear();
    }
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->_destroyed; }),
                   _objects.end());
}

void Engine::DestroyAll() {
    // The size is read again each turn, so objects created by a destroy hook are destroyed too.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& o = *_objects[i];
        if (!o._destroyed && !o._transform.Parent()) DestroyObject(o);
    }
    _anyDestroyed = true;
    FreeDestroyed();
    _batch.clear();
}

void Engine::Step(float dt) {
    Engine* keep = g_current;
    g_current = this;
    // The negated test also catches NaN, for which every comparison is false.
    if (!(dt >= 0.0f)) dt = 0.0f;

    _phase = FramePhase::Time;
    ++_clock.FrameCount;
    _clock.UnscaledDeltaTime = dt;
    // With dt 0.02 and TimeScale 0.5, game time gains 0.01 while real time gains 0.02.
    _clock.DeltaTime = dt * _clock.TimeScale;
    _clock.RealTime += dt;
    _clock.GameTime += _clock.DeltaTime;

    _phase = FramePhase::Input;
    // Goes by index because a callback may create a system through GetSystem, which grows the
    // vector.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnInput();

    _phase = FramePhase::Start;
    // Starts come before the component phases, so a component started here gets its first
    // FixedUpdate and Update in the same frame.
    RunStarts();

    _phase = FramePhase::FixedUpdate;
    ForEachRunning([](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnFixedUpdate();

    _phase = FramePhase::Update;
    ForEachRunning([](Component& c) { c.Update(); });
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnUpdate();

    _phase = FramePhase::Sequences;
    _sequences.Tick();

    _phase = FramePhase::LateUpdate;
    ForEachRunning([](Component& c) { c.LateUpdate(); });

    _phase = FramePhase::Draw;
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnDraw();
    ForEachRunning([](Component& c) { c.OnGUI(); });

    _phase = FramePhase::EndOfFrame;
    // Runs when no walk over _running is in progress, since it shrinks that list.
    FreeDestroyed();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->OnEndOfFrame();

    _phase = FramePhase::Idle;
    g_current = keep;
}

}  // namespace platform
