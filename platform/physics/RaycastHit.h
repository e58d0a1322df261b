#pragma once
// What a ray cast reports, and whether queries see trigger colliders.

#include "platform/math/Vector3.h"

namespace platform {

class BoxCollider;
class Transform;

// Trigger colliders are skipped by queries unless asked for; the character controller relies on that.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    /// World point where the ray enters the box.
    Vector3 Point;
    /// Unit world normal of the face that was entered, pointing out of the box.
    Vector3 Normal;
    /// Distance from the ray's origin to Point, in world units; always > 0 for a hit.
    float Distance = 0.0f;
    /// The collider hit; valid for the rest of the frame (hold a Ref<BoxCollider> to keep it longer).
    BoxCollider* Collider = nullptr;

    // The hit collider's transform, or nullptr for an empty hit.
    Transform* GetTransform() const;
};

}  // namespace platform
