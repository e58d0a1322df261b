/*
 * Answers a graphic's questions about placement and colour by asking the canvas, rect and opacity
 * group code on each call, caching nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Canvas::RootCanvasOf(GetGameObject()); }

Rect Graphic::GetScreenRect() const { return RectTransform::ScreenRectOf(GetGameObject()); }

// With Color.a 0.8 under two groups at 0.5, the result is 0.2.
float Graphic::EffectiveAlpha() const { return Color.a * OpacityGroup::AlphaAt(GetGameObject()); }

platform::Color Graphic::EffectiveColor() const { return Color.WithAlpha(EffectiveAlpha()); }

}  // namespace platform
