#include "platform/object/GameObject.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"

namespace platform {

namespace {
Engine& RequireEngine() {
    Engine* e = Engine::Current();
    if (!e) {
        // Objects only exist inside a running engine; this is a programming error, not bad content.
        Log::Error("GameObject: no engine is running; create a platform::Engine first");
        std::abort();
    }
    return *e;
}
}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still read the transform.
    _components.clear();
}

GameObject& GameObject::Create(std::string name) { return RequireEngine().NewObject(std::move(name)); }

void GameObject::Destroy(GameObject& object) { RequireEngine().DestroyObject(object); }

void GameObject::Destroy(Component& component) { RequireEngine().DestroyComponent(component); }

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    RequireEngine().ForEachObject([&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.Name() == name) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    RequireEngine().ForEachObject([&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.Tag() == tag) found = &o;
    });
    return found;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject '" + _name + "': layer " + std::to_string(layer) + " refused; expected 0..31");
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    // Index loop: a component's hook must not add components, but stays safe if one does.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (_destroyed || _activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    if (_destroyed) return;
    bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Engine& engine = RequireEngine();
    if (now) {
        // Inside a creation batch the hooks wait for the batch to close.
        if (engine._creationDepth > 0) {
            engine._batch.emplace_back(this);
        } else {
            engine.Awaken(*this);
            if (_destroyed || !_activeInHierarchy) return;
            engine.EnableComponents(*this);
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            // Sequences end with their object's deactivation, not with a component's disabling.
            engine.Sequences().StopAll(c);
            engine.CallOnDisable(c);
        }
    }
    if (_destroyed) return;
    // By index over the live list rather than over a copy: a copy would allocate on every switch of an object with
    // children (a menu card shown mid-scene). A hook that adds or removes children here is seen at once.
    for (int i = 0; i < _transform.ChildCount(); ++i)
        if (Transform* child = _transform.GetChild(i)) child->GetGameObject().RefreshActive(_activeInHierarchy);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    // Keyed while it is whole: a lookup made from a destructor would see only a base type.
    c.TypeKey();
    _components.push_back(std::move(component));
    if (_destroyed) {
        c._destroyed = true;
        c.MarkDead();
        return c;
    }
    RequireEngine().Register(c);
    return c;
}

void GameObject::DontDestroyOnLoad() {
    // The whole tree moves to the scene that is never unloaded.
    _transform.Root().GetGameObject().MoveToScene(Engine::PersistentScene);
}

void GameObject::MoveToScene(int scene) {
    _scene = scene;
    for (Transform* c : _transform.Children()) c->GetGameObject().MoveToScene(scene);
}

bool GameObject::IsPersistent() const { return _scene == Engine::PersistentScene; }

}  // namespace platform
