#pragma once
// Finds what the pointer is over on the overlay canvases: the topmost graphic whose rect contains the point, that
// is a raycast target, active and enabled, and not below an opacity group that lets the pointer through.
// World-space canvases are not hit (they need a camera; none of our world-space UI takes input).

#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

class Graphic;

class UIRaycaster {
public:
    // Screen pixels, origin bottom-left. nullptr when nothing is hit.
    static Graphic* Raycast(Vector2 screenPoint);
    // Every graphic hit, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits);
    // Whether the pointer can hit it at all, wherever it is.
    static bool IsHittable(const Graphic& graphic);
};

}  // namespace platform
