/*
 * Joins a box to the physics world while it is enabled and passes its changes on. The setters and
 * the transform callback all end in NotifyChanged, which marks the collider as changed in that
 * world. The shape getters work from the current transform and fields instead, so they also answer
 * while the collider is disabled.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/object/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

BoxCollider::~BoxCollider() {
    // OnDisable normally did this; kept for a collider freed without its hooks (engine teardown paths).
    if (_world) _world->Remove(*this, false);
    if (_observed) _observed->RemoveObserver(this);
}

void BoxCollider::SetCenter(Vector3 center) {
    Center = center;
    NotifyChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    Size = size;
    NotifyChanged();
}

void BoxCollider::SetTrigger(bool isTrigger) {
    IsTrigger = isTrigger;
    NotifyChanged();
}

OrientedBox BoxCollider::WorldBox() const {
    return OrientedBox::FromLocal(GetTransform().LocalToWorldMatrix(), Center, Size);
}

Bounds BoxCollider::WorldBounds() const { return WorldBox().WorldBounds(); }

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(Center); }

Vector3 BoxCollider::ClosestPoint(Vector3 point) const { return WorldBox().ClosestPoint(point); }

void BoxCollider::OnEnable() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    _observed = &GetTransform();
    _observed->AddObserver(this);
    engine->GetSystem<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() {
    if (_observed) {
        _observed->RemoveObserver(this);
        // Cleared so that the destructor, which tests the same pointer, does not remove the
        // observer a second time.
        _observed = nullptr;
    }
    if (_world) _world->Remove(*this, true);
}

void BoxCollider::OnLayerChanged() {
    if (_world) _world->LayerChanged(*this);
}

void BoxCollider::OnTransformChanged() { NotifyChanged(); }

void BoxCollider::NotifyChanged() {
    // With no world, a setter only stores its value.
    if (_world) _world->MarkChanged(*this);
}

}  // namespace platform
