#pragma once
// Base of everything a canvas draws: a colour (its alpha multiplied by the opacity groups above) and whether the
// pointer can hit it. Its rect is its RectTransform's, or its container's when it has none.

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Component.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    platform::Color Color = platform::Color::White();   ///< tint; alpha 0 is invisible but can still be hit
    bool RaycastTarget = true;                           ///< the pointer can hit it (and it hides what is below)

    RectTransform* GetRectTransform() const;
    // The root canvas that draws it, or nullptr.
    Canvas* GetCanvas() const;
    Rect GetScreenRect() const;
    // Color.a times the alpha of the opacity groups above it.
    float EffectiveAlpha() const;
    // Color with EffectiveAlpha, as it is drawn.
    platform::Color EffectiveColor() const;
};

}  // namespace platform
