#pragma once
// Clips what lies below it to its own rect: outside it nothing below is drawn and the pointer reaches nothing
// below. The viewport of a scroll view carries one, so rows scrolled out of it neither show nor take clicks.

#include "platform/math/Rect.h"
#include "platform/object/Component.h"

namespace platform {

class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }

    // The screen rect of `object` is clipped to: the overlap of every enabled mask at or above it. False (and
    // `clip` untouched) when none applies.
    static bool ClipAt(const GameObject& object, Rect& clip);
    // The overlap of two rects; empty (zero size) where they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace platform
