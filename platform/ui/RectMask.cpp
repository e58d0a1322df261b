/*
 * Finds the visible screen area for an object by intersecting the rects of the active masks on it
 * and its ancestors.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    // The far edge is held at or beyond the near one: spans 0 to 10 and 20 to 30 give 20 to 20,
    // not a negative width.
    const float x1 = std::max(x0, std::min(a.XMax(), b.XMax())), y1 = std::max(y0, std::min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectMask::ClipAt(const GameObject& object, Rect& clip) {
    bool any = false;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        const RectMask* mask = o.GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        const Rect r = RectTransform::ScreenRectOf(o);
        // The first mask found replaces clip, whose incoming value takes no part in the overlap.
        clip = any ? Intersect(clip, r) : r;
        any = true;
    }
    return any;
}

}  // namespace platform
