#pragma once
// Places a UI object inside its parent's rect: anchors (fractions of the parent rect), a pivot (fraction of its own
// rect), a size added to the anchors' span and an offset of the pivot from the anchors. Works alongside the
// object's Transform: the parent is found through the Transform hierarchy, and the Transform's local scale scales
// the rect about its pivot (its position and rotation are not used by the layout).

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace platform {

class Canvas;

// Where a rect sits in its root canvas: its own rect (origin at the pivot) and the map from its space to the
// canvas's, canvas = Offset + Scale * local. Only scale and offset: UI rects stay axis-aligned.
struct RectPlacement {
    Rect Local;
    Vector2 Offset;
    Vector2 Scale{1.0f, 1.0f};
    // The rect in canvas units, origin at the root canvas's lower-left corner.
    Rect CanvasRect() const;
};

class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};         ///< lower-left anchor, fraction of the parent rect
    Vector2 AnchorMax{0.5f, 0.5f};         ///< upper-right anchor, fraction of the parent rect
    Vector2 Pivot{0.5f, 0.5f};             ///< fraction of the own rect that AnchoredPosition places and scale keeps
    Vector2 SizeDelta{100.0f, 100.0f};     ///< canvas units added to the span between the anchors
    Vector2 AnchoredPosition{0.0f, 0.0f};  ///< canvas units from the anchors' reference point to the pivot

    std::string TypeName() const override { return "RectTransform"; }

    // Anchors and size set so the rect fills its parent exactly.
    void Stretch();

    // The rect in its own space: origin at the pivot, unscaled ((-pivot * size), size).
    Rect GetRect() const;
    // In the root canvas's units, origin at its lower-left corner, scales applied.
    Rect GetCanvasRect() const;
    // Overlay canvas: screen pixels, origin bottom-left. World-space canvas: canvas units (there is no one screen).
    Rect GetScreenRect() const;
    // Bottom-left, top-left, top-right, bottom-right: screen pixels (z = 0) on an overlay canvas, world points on a
    // world-space one.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The root canvas this rect belongs to, or nullptr.
    Canvas* GetCanvas() const;
    // The nearest RectTransform above, through the Transform parents; nullptr when none.
    RectTransform* ParentRect() const;

    // Layout of any UI object (one without a RectTransform fills its container) in canvas units; the same for
    // graphics, hit-testing and drawing.
    static Rect CanvasRectOf(const GameObject& object);
    static Rect ScreenRectOf(const GameObject& object);

    // The same layout one step at a time, for walks down a whole canvas (hit tests) that would otherwise place
    // every object again from its root: the root canvas's own placement, and an object's inside its container's
    // (the nearest object above with a rect or a canvas; one without a rect fills it).
    static RectPlacement PlaceRoot(const Canvas& canvas);
    static RectPlacement PlaceIn(const RectPlacement& container, const GameObject& object);
    // An object's container (nullptr at the top), and any object's placement placed from its root.
    static const GameObject* ContainerOf(const GameObject& object);
    static RectPlacement PlacementOf(const GameObject& object);
};

}  // namespace platform
