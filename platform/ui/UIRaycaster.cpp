/*
 * Tests a screen point against the graphics that UIWorld walks. The walk already leaves out
 * inactive and disabled graphics, so the two raycasts add only the tests for canvas mode, raycast
 * flag, opacity groups and rect. Without a running engine nothing is hit.
 */
#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UIWorld.h"

namespace platform {

// Takes a graphic directly instead of from the walk, so it has to check the active state of the
// graphic and its canvas itself.
bool UIRaycaster::IsHittable(const Graphic& graphic) {
    if (!graphic.RaycastTarget || !graphic.IsActiveAndEnabled()) return false;
    const Canvas* canvas = graphic.GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled() || canvas->RenderMode != CanvasRenderMode::ScreenSpaceOverlay)
        return false;
    return OpacityGroup::BlocksPointerAt(graphic.GetGameObject());
}

void UIRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    hits.clear();
    UIWorld* world = UIWorld::Current();
    if (!world) return;
    world->ForEachGraphic([&](Graphic& g, Canvas& canvas) {
        if (canvas.RenderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
        if (!g.RaycastTarget || !OpacityGroup::BlocksPointerAt(g.GetGameObject())) return;
        if (g.GetScreenRect().Contains(screenPoint)) hits.push_back(&g);
    });
    // The walk reports the bottom graphic first; reversing puts the topmost at the front.
    std::reverse(hits.begin(), hits.end());
}

Graphic* UIRaycaster::Raycast(Vector2 screenPoint) {
    UIWorld* world = UIWorld::Current();
    if (!world) return nullptr;
    // Drawing order is bottom first, so the last hit is the topmost.
    Graphic* top = nullptr;
    world->ForEachGraphic([&](Graphic& g, Canvas& canvas) {
        if (canvas.RenderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
        if (!g.RaycastTarget || !OpacityGroup::BlocksPointerAt(g.GetGameObject())) return;
        if (g.GetScreenRect().Contains(screenPoint)) top = &g;
    });
    return top;
}

}  // namespace platform
