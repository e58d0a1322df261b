#pragma once
// A half-line from an origin along a unit direction: what a screen point picks in the world (a camera's
// ScreenPointToRay) and what physics ray casts take apart into origin and direction.

#include "platform/math/Vector3.h"

namespace platform {

struct Ray {
    Vector3 Origin;
    Vector3 Direction = Vector3::Forward();   // unit length (normalised on construction)

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace platform
