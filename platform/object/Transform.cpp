/*
 * Keeps local position, rotation and scale as the source of truth and derives world values through
 * the chain of parents. World setters convert their argument into the parent's space and go
 * through the local setters, which end in MarkDirty. A later world read climbs to the nearest
 * clean ancestor and rebuilds the caches on the way back down. A parent link is held at both ends,
 * so SetParent and the destructor edit the parent's child list too. Reparenting also hands the new
 * parent's scene and active state to the owning object.
 */
#include "platform/object/Transform.h"

#include <algorithm>

#include "platform/object/GameObject.h"

namespace platform {

Transform::~Transform() {
    // The engine detaches children before freeing; this only guards the parent's list.
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : _children) child->_parent = nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
    _localRotation = r.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
    _localPosition = p;
    _localRotation = r.Normalized();
    MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The parent's getters refresh its own cache first, so this recursion ends at a clean
        // ancestor or the root.
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        _worldRotation = (_parent->Rotation() * _localRotation).Normalized();
        _lossyScale = Vector3::Scale(_parent->LossyScale(), _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // Translation sits in m[3], so the world position is read straight from the matrix.
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return _lossyScale;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    // World rotation is parent * local, so the local part for a wanted r is inverse(parent) * r.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    if (_parent)
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(p), Quaternion::Inverse(_parent->Rotation()) * r);
    else
        SetLocalPositionAndRotation(p, r);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(world);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return LocalToWorldMatrix().Inverse().MultiplyVector(world);
}

void Transform::Translate(Vector3 delta, Space space) {
    // The delta is rotated but not scaled: (0, 0, 2) moves two world units forward even under a
    // parent scaled by 3.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(Position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying q on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->GetGameObject().IsDestroyed()) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return;
    // World values are read before relinking; afterwards a dirty cache would be rebuilt from the
    // new parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = (Quaternion::Inverse(_parent->Rotation()) * worldRot).Normalized();
            Vector3 ps = _parent->LossyScale();
            // World scale 6 under a parent scaled by 3 gives local 2; a zero parent axis keeps the
            // world value instead of dividing.
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
            _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // The reads above left the cache clean for the old parent, so it must be invalidated even when
    // the local values did not change.
    MarkDirty();
    // The scene is set before RefreshActive, whose lifecycle hooks may read it. Detaching to the
    // root keeps the current scene.
    if (_parent) _owner->MoveToScene(_parent->GetGameObject().SceneHandle());
    _owner->RefreshActive(_parent ? _parent->GetGameObject().ActiveInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children)
        if (!c->GetGameObject().IsDestroyed() && c->GetGameObject().Name() == name) return c;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::AddObserver(TransformObserver* observer) {
    // A repeated registration is ignored, so an observer gets one call per change and one removal
    // suffices.
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void Transform::RemoveObserver(TransformObserver* observer) {
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

void Transform::MarkDirty() {
    ++_version;
    // Observers are told on every change, not only on the clean-to-dirty edge: one may have read the transform
    // (cleaning it) and still expect to hear of the next move.
    _dirty = true;
    // An observer must not add or remove observers of this transform from its callback, since that
    // would invalidate the loop.
    for (TransformObserver* o : _observers) o->OnTransformChanged();
    for (Transform* c : _children) c->MarkDirty();
}

}  // namespace platform
