#pragma once
// A named thing in a scene: tag, layer, active flag, one Transform and its components in the order added.
// Objects are created and destroyed through the Engine, which owns their memory.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace platform {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an active object at the root of the engine's active scene. Components added later are awake at once.
    static GameObject& Create(std::string name = "GameObject");
    // Destroys the object and its children: OnDisable and OnDestroy run now, memory is freed at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // The first active object with that name, in scene order; nullptr when none.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // 0..31; values outside are refused with a warning.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Keeps this object (it must be a root; otherwise its root is kept) across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;
    int SceneHandle() const { return _scene; }
    bool IsDestroyed() const { return _destroyed; }
    uint64_t CreationId() const { return _creationId; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // Live components in the order added (destroyed ones are skipped by the lookups, not removed until frame end).
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then up the parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            const GameObject& o = t->GetGameObject();
            if (!includeInactive && !o._activeInHierarchy) continue;
            if (auto* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string name);

    // Recomputes the hierarchy flag and runs Awake/OnEnable/OnDisable where it changed.
    void RefreshActive(bool parentActive);
    void MoveToScene(int scene);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    int _scene = 0;
    uint64_t _creationId = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

inline Transform& Component::GetTransform() const { return _owner->GetTransform(); }
template <class T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
template <class T> void Component::GetComponents(std::vector<T*>& out) const { _owner->GetComponents(out); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace platform
