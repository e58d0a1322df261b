#pragma once
// The root of a piece of user interface: everything below it with a RectTransform is laid out inside its rect and
// drawn by it. An overlay canvas covers the screen; a world-space canvas is a flat rect placed by its transform
// (health bars over characters). Canvases with a higher sort order draw over lower ones.

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"

namespace platform {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,   // covers the screen, drawn after the world, hit by the pointer
    WorldSpace,           // a rect in the world, sized by its RectTransform; drawn with the world, never hit-tested
};

class Canvas : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;   ///< where the canvas is drawn
    int SortOrder = 0;            ///< drawing order among canvases; higher draws on top and is hit first
    float ScaleFactor = 1.0f;     ///< overlay: screen pixels per canvas unit (2 on a screen twice the layout size)
    bool ScaleWithPixelDensity = true;   ///< overlay: times the screen's density over 96 dpi, so text keeps its size

    std::string TypeName() const override { return "Canvas"; }

    // Size of the canvas in canvas units: the screen divided by the scale factor for an overlay; the RectTransform's
    // size (100 x 100 without one) for a world-space canvas.
    Vector2 Size() const;
    // ScaleFactor (1 when it is not a positive number), times the density over 96 dpi when it scales with it.
    float EffectiveScaleFactor() const;
    // No other canvas above it in the hierarchy. A canvas below another is laid out and drawn by that one.
    bool IsRootCanvas() const;
    // The topmost canvas at or above `object`, or nullptr.
    static Canvas* RootCanvasOf(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
