#pragma once
// Base of all behaviour attached to a GameObject. The engine calls the hooks in a fixed order each frame; a
// component hosts timed sequences and delayed calls that end with its object.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object/ComponentTypeKey.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {

class GameObject;
class Transform;
class BoxCollider;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_owner; }
    Transform& GetTransform() const;

    // The authored flag; the hooks run only while it is set and the object is active in the hierarchy.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _onEnableCalled; }

    // Per type; lower runs earlier in every phase, ties go to the component created first.
    virtual int ExecutionOrder() const { return 0; }
    // The class name without its namespace ("BoxCollider"), read from the C++ type at run time; the registry and the
    // scene loader set nothing here. A type registered under another name, or one that wants no demangling on
    // its path, overrides it. Used in logs and content errors.
    virtual std::string TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Sequences: the first step runs before this call returns. They end when this object is deactivated or
    // destroyed. Starting one on an inactive object logs a warning and returns an empty handle.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    // Calls fn after `seconds` of game time (real time when `realtime`); cancellable by handle.
    SequenceHandle Invoke(std::function<void()> fn, float seconds, bool realtime = false);
    void CancelInvoke(SequenceHandle handle) { StopSequence(handle); }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerStay(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The owning object's layer has just changed (called on every component, enabled or not), so systems that
    // index components by layer can update before the next query.
    virtual void OnLayerChanged() {}

    bool IsDestroyed() const { return _destroyed; }
    uint64_t CreationId() const { return _creationId; }
    // The key of this component's complete type (see ComponentTypeKey); given when it joins its object.
    uint32_t TypeKey() const {
        if (_typeKey == 0) _typeKey = ComponentTypeKey::Of(typeid(*this));
        return _typeKey;
    }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* _owner = nullptr;
    uint64_t _creationId = 0;
    int _order = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _onEnableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    mutable uint32_t _typeKey = 0;
};

// The component as a T (a derived type or another base of it), or nullptr: dynamic_cast's answer, learned once
// per complete type and T and then read from the T's table.
template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Target, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const uint32_t key = component->TypeKey();
        std::vector<std::ptrdiff_t>& table = ComponentTypeKey::CastTable<Target>();
        if (key >= table.size())
            table.resize(std::max<size_t>(key + 1, ComponentTypeKey::Count() + 1), ComponentTypeKey::Unknown);
        std::ptrdiff_t& adjustment = table[key];
        char* base = reinterpret_cast<char*>(component);
        if (adjustment == ComponentTypeKey::Unknown) {
            Target* target = dynamic_cast<Target*>(component);
            adjustment = target ? reinterpret_cast<char*>(target) - base : ComponentTypeKey::NotA;
            return target;
        }
        return adjustment == ComponentTypeKey::NotA ? nullptr : reinterpret_cast<Target*>(base + adjustment);
    }
}

}  // namespace platform

#include "platform/object/GameObject.h"
