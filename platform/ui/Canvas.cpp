/*
 * Measures a canvas in its own units, finds the topmost canvas over an object and registers with
 * UIWorld while enabled. Size divides the screen's pixels by the effective scale, except in world
 * space. Without a current UIWorld, enabling and disabling register nothing.
 */
#include "platform/ui/Canvas.h"

#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"

namespace platform {

float Canvas::EffectiveScaleFactor() const {
    const float authored = ScaleFactor > 0.0f ? ScaleFactor : 1.0f;
    // A high-density screen has more pixels per point: the same layout is drawn with more of them.
    if (!ScaleWithPixelDensity || RenderMode != CanvasRenderMode::ScreenSpaceOverlay) return authored;
    // ScaleFactor 1.5 at 192 dpi gives 3, so Size reports a 1920-pixel width as 640 units.
    return authored * Screen::Dpi() / Screen::DefaultDpi;
}

Vector2 Canvas::Size() const {
    if (RenderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = GetComponent<RectTransform>();
        return rt ? rt->SizeDelta : Vector2(100.0f, 100.0f);
    }
    float k = EffectiveScaleFactor();
    return {static_cast<float>(Screen::Width()) / k, static_cast<float>(Screen::Height()) / k};
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk continues past the first canvas to the top, so the last one found wins.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const { return RootCanvasOf(GetGameObject()) == this; }

void Canvas::OnEnable() {
    if (UIWorld* w = UIWorld::Current()) w->Add(*this);
}

void Canvas::OnDisable() {
    if (UIWorld* w = UIWorld::Current()) w->Remove(*this);
}

}  // namespace platform
