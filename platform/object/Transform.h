#pragma once
// Position, rotation and scale of a GameObject, local to its parent. World values are cached and recomputed
// lazily; a change marks the subtree dirty and tells observers (the physics broadphase) so queries stay current.

#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

// Told when the world placement of a transform (or any of its parents) changed.
class TransformObserver {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformObserver() = default;
};

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& GetGameObject() const { return *_owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    // World scale as the product of the scales up the parents (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion r);
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    Transform* Parent() const { return _parent; }
    // Keeps the world placement when `worldPositionStays`, as moving an object in an editor hierarchy does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // Direct child by name; nullptr when none.
    Transform* Find(std::string_view name) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;

    void AddObserver(TransformObserver* observer);
    void RemoveObserver(TransformObserver* observer);
    // Bumped on every change of this transform's world placement; lets callers detect motion cheaply.
    uint32_t Version() const { return _version; }

private:
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformObserver*> _observers;

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();

    mutable bool _dirty = true;
    mutable Matrix4x4 _localToWorld{};
    mutable Quaternion _worldRotation{};
    mutable Vector3 _lossyScale = Vector3::One();
    uint32_t _version = 0;
};

}  // namespace platform
