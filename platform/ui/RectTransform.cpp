/*
 * Computes where UI rects land by recursing up to the topmost container and then composing
 * placements downward, one anchor step per object. Each placement pairs a local rect with an
 * offset and scale into canvas units; on overlay canvases, screen rects multiply the result by the
 * canvas's scale factor. Nothing is cached, so a query on an object repeats the climb, while
 * PlaceRoot and PlaceIn let a top-down walk reuse the container's placement.
 */
#include "platform/ui/RectTransform.h"

#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

using Placement = RectPlacement;

Vector2 Map(const Placement& p, Vector2 local) { return p.Offset + Vector2::Scale(p.Scale, local); }

// The nearest object above with a RectTransform or a Canvas: plain transforms in between do not take part.
const GameObject* Container(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (o.GetComponent<RectTransform>() || o.GetComponent<Canvas>()) return &o;
    }
    return nullptr;
}

Placement Child(const Placement& parent, const RectTransform& rt, const GameObject& object) {
    const Rect& pr = parent.Local;
    // The parent's local origin is usually its pivot, so anchor fractions are measured from its
    // minimum corner, not from zero.
    Vector2 anchorMin = pr.Min() + Vector2::Scale(rt.AnchorMin, pr.Size());
    Vector2 anchorMax = pr.Min() + Vector2::Scale(rt.AnchorMax, pr.Size());
    Vector2 span = anchorMax - anchorMin;
    // Under a parent 200 wide, anchors 0 to 1 with SizeDelta -20 give 180; coinciding anchors
    // leave SizeDelta as the whole size.
    Vector2 size = span + rt.SizeDelta;
    // The anchors' reference point is where the pivot would sit with no offset.
    Vector2 pivotPos = anchorMin + Vector2::Scale(span, rt.Pivot) + rt.AnchoredPosition;
    Vector3 s = object.GetTransform().LocalScale();

    Placement p;
    p.Local = Rect(-Vector2::Scale(rt.Pivot, size), size);
    // The parent's scale acts on the pivot's position, while the object's own scale enters only
    // the map for its contents, so the pivot stays put when the object is scaled.
    p.Offset = Map(parent, pivotPos);
    p.Scale = Vector2::Scale(parent.Scale, Vector2(s.x, s.y));
    return p;
}

Placement Place(const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const GameObject* container = Container(object);
    if (!container) {
        Placement root;
        // A topmost canvas takes its own size with the origin at its lower-left corner; a
        // RectTransform on it is not consulted here. A canvas nested under another container is
        // placed like any other object.
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            root.Local = Rect(Vector2::Zero(), canvas->Size());
            return root;
        }
        // UI outside any canvas is laid out against the screen, as an unscaled overlay would be.
        root.Local = Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        return rt ? Child(root, *rt, object) : root;
    }
    Placement parent = Place(*container);
    return rt ? Child(parent, *rt, object) : parent;   // without a rect an object fills its container
}

Rect ToCanvas(const Placement& p) {
    Vector2 a = Map(p, p.Local.Min());
    Vector2 b = Map(p, p.Local.Max());
    return Rect::MinMaxRect(a.x, a.y, b.x, b.y);
}

}  // namespace

Rect RectPlacement::CanvasRect() const { return ToCanvas(*this); }

const GameObject* RectTransform::ContainerOf(const GameObject& object) { return Container(object); }

RectPlacement RectTransform::PlacementOf(const GameObject& object) { return Place(object); }

RectPlacement RectTransform::PlaceRoot(const Canvas& canvas) {
    RectPlacement root;
    root.Local = Rect(Vector2::Zero(), canvas.Size());
    return root;
}

// Gives the same result as PlacementOf provided container is the placement of the object that
// ContainerOf returns.
RectPlacement RectTransform::PlaceIn(const RectPlacement& container, const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt ? Child(container, *rt, object) : container;
}

// The pivot is left alone: with no offset it sits at its own fraction of the parent, so the rect
// fills the parent whatever the pivot.
void RectTransform::Stretch() {
    AnchorMin = Vector2::Zero();
    AnchorMax = Vector2::One();
    SizeDelta = Vector2::Zero();
    AnchoredPosition = Vector2::Zero();
}

Rect RectTransform::GetRect() const { return Place(GetGameObject()).Local; }

Rect RectTransform::GetCanvasRect() const { return CanvasRectOf(GetGameObject()); }

Rect RectTransform::GetScreenRect() const { return ScreenRectOf(GetGameObject()); }

Rect RectTransform::CanvasRectOf(const GameObject& object) { return ToCanvas(Place(object)); }

Rect RectTransform::ScreenRectOf(const GameObject& object) {
    Rect r = CanvasRectOf(object);
    const Canvas* canvas = Canvas::RootCanvasOf(object);
    // Without an overlay canvas the canvas units are returned as they are; on one, a factor of 2
    // turns x 100, width 50 into x 200, width 100.
    if (!canvas || canvas->RenderMode != CanvasRenderMode::ScreenSpaceOverlay) return r;
    float k = canvas->EffectiveScaleFactor();
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Canvas* canvas = GetCanvas();
    bool world = canvas && canvas->RenderMode == CanvasRenderMode::WorldSpace;
    Rect r = world ? GetCanvasRect() : GetScreenRect();
    Vector2 c[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    Vector2 origin;
    if (world) {
        // The canvas rect starts at the canvas's lower-left corner; the canvas object sits at its pivot.
        const RectTransform* crt = canvas->GetComponent<RectTransform>();
        Vector2 pivot = crt ? crt->Pivot : Vector2(0.5f, 0.5f);
        // A centred pivot on an 800 x 600 canvas gives (400, 300), so the lower-left corner
        // becomes (-400, -300) before the canvas transform is applied.
        origin = Vector2::Scale(pivot, canvas->Size());
    }
    for (int i = 0; i < 4; ++i) {
        Vector3 p(c[i].x - origin.x, c[i].y - origin.y, 0.0f);
        corners[i] = world ? canvas->GetTransform().TransformPoint(p) : p;
    }
}

Canvas* RectTransform::GetCanvas() const { return Canvas::RootCanvasOf(GetGameObject()); }

RectTransform* RectTransform::ParentRect() const {
    // Unlike Container, this passes over a canvas that has no RectTransform.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* rt = t->GetGameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

}  // namespace platform
