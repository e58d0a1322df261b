#pragma once
// A box-shaped collider: a local box (centre, size) carried by its object's transform, parents included, so it
// is moved, rotated and scaled with the object. While enabled on an active object it belongs to the physics
// world: ray casts and overlap queries find it and, as a trigger, it reports boxes entering, staying and leaving.

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/physics/OrientedBox.h"

namespace platform {

class PhysicsWorld;

class BoxCollider : public Component, private TransformObserver {
public:
    /// Centre of the box in the object's local space, in local units.
    Vector3 Center{0.0f, 0.0f, 0.0f};
    /// Full size of the box in local units (scaled by the transform); negative components count as positive.
    Vector3 Size{1.0f, 1.0f, 1.0f};
    /// A trigger reports overlaps to the components of both objects; ray casts skip triggers by default.
    bool IsTrigger = false;

    BoxCollider() = default;
    ~BoxCollider() override;

    // The fields are authored before the collider is enabled; at run time change them through these, so the
    // physics world hears of it before the next query (a direct write is picked up at the next move).
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);
    void SetTrigger(bool isTrigger);

    // World-space shape, computed from the transform now.
    OrientedBox WorldBox() const;
    // Smallest world-axis box around the collider.
    Bounds WorldBounds() const;
    Vector3 WorldCenter() const;
    // Nearest point of the box to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Closed box: points on a face are inside.
    bool ContainsPoint(Vector3 point) const { return WorldBox().Contains(point); }

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    friend class PhysicsWorld;
    void OnTransformChanged() override;
    void NotifyChanged();

    PhysicsWorld* _world = nullptr;  // set while a member of a physics world
    int32_t _shape = -1;             // index of this collider's shape in that world
    Transform* _observed = nullptr;
};

}  // namespace platform
