/*
 * Forwards each static query to the current physics world and keeps no state of its own. The list
 * queries look the world up on every call and report zero results when there is none, while the
 * single-hit casts go through one static entry point of the world class.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// May return null, so each caller tests the result first.
PhysicsWorld* World() { return PhysicsWorld::CurrentForQuery(); }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return PhysicsWorld::RaycastCurrent(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // Passing `hit` third selects the bool overload above, so this does not call itself.
    if (Raycast(origin, direction, hit, maxDistance, layerMask, triggers)) return hit;
    return std::nullopt;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // Without a world the span is not written; only the returned count tells how many entries are
    // valid.
    return w ? w->RaycastAll(origin, direction, out, maxDistance, layerMask, triggers) : 0;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    if (!w) {
        // Drops results of an earlier call, so the size matches the returned 0; the capacity stays
        // for reuse.
        out.clear();
        return 0;
    }
    return w->RaycastAll(origin, direction, out, maxDistance, layerMask, triggers);
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::span<BoxCollider*> out, Quaternion orientation,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapBox(center, halfExtents, orientation, out, layerMask, triggers) : 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<BoxCollider*>& out, Quaternion orientation,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    if (!w) {
        out.clear();
        return 0;
    }
    // The world takes the orientation before the output, the reverse of this signature.
    return w->OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
}

}  // namespace platform
