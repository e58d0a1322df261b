#pragma once
// Physics queries on the current engine's world: ray casts against layer masks and box overlaps. A ray never
// reports a box that contains its origin (a box is closed, so an origin on a face counts as inside): a
// controller casting from inside its own box never hits itself. Queries see every change made earlier in the
// frame and allocate nothing (the vector overloads reuse the caller's capacity).

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class BoxCollider;

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Nearest hit within maxDistance along direction (any length; a zero direction or a negative distance never
    // hits). Sets `hit` and returns true on a hit; leaves `hit` untouched otherwise. Exact distance ties go to
    // the collider created first.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int32_t layerMask = LayerMask::AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                             int32_t layerMask = LayerMask::AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Every hit along the ray, nearest first (boxes containing the origin excluded). The span form keeps the
    // nearest out.size() hits; both return the number written.
    static int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> out, float maxDistance = Infinity,
                          int32_t layerMask = LayerMask::AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance = Infinity,
                          int32_t layerMask = LayerMask::AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Colliders overlapping the box (centre, half extents, orientation), touching included, in creation order.
    // The span form stops when it is full.
    static int OverlapBox(Vector3 center, Vector3 halfExtents, std::span<BoxCollider*> out,
                          Quaternion orientation = Quaternion::Identity(), int32_t layerMask = LayerMask::AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<BoxCollider*>& out,
                          Quaternion orientation = Quaternion::Identity(), int32_t layerMask = LayerMask::AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
};

}  // namespace platform
