#include "platform/ui/UIWorld.h"

#include <algorithm>
#include <utility>

#include "platform/ui/RectMask.h"

namespace platform {

UIWorld* UIWorld::Current() {
    Engine* e = Engine::Current();
    return e ? &e->GetSystem<UIWorld>() : nullptr;
}

namespace {

template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T> void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void UIWorld::Add(Canvas& canvas) { AddOnce(_canvases, canvas); }
void UIWorld::Remove(Canvas& canvas) { RemoveFrom(_canvases, canvas); }
void UIWorld::Add(EventSystem& system) { AddOnce(_eventSystems, system); }
void UIWorld::Remove(EventSystem& system) { RemoveFrom(_eventSystems, system); }
void UIWorld::Add(Selectable& selectable) { AddOnce(_selectables, selectable); }
void UIWorld::Remove(Selectable& selectable) { RemoveFrom(_selectables, selectable); }

const std::vector<Canvas*>& UIWorld::Canvases() {
    // Sort orders and parents can change at any time, so the order is taken fresh; the vector keeps its capacity.
    _sorted.clear();
    for (Canvas* c : _canvases)
        if (c->IsRootCanvas()) _sorted.push_back(c);
    // An insertion sort: stable like std::stable_sort without the buffer that one takes from the heap, and a
    // scene has a handful of canvases.
    for (size_t i = 1; i < _sorted.size(); ++i)
        for (size_t j = i; j > 0 && _sorted[j]->SortOrder < _sorted[j - 1]->SortOrder; --j)
            std::swap(_sorted[j], _sorted[j - 1]);
    return _sorted;
}

void UIWorld::OnDraw() {
    _drawList.clear();
    if (!_recording) return;
    ForEachGraphic([this](Graphic& g, Canvas& canvas) {
        platform::Color color = g.EffectiveColor();
        if (!(color.a > 0.0f)) return;
        UIDrawItem item;
        item.Target = Ref<Graphic>(g);
        item.ScreenRect = g.GetScreenRect();
        item.Color = color;
        item.SortOrder = canvas.SortOrder;
        item.WorldSpace = canvas.RenderMode == CanvasRenderMode::WorldSpace;
        if (!item.WorldSpace && RectMask::ClipAt(g.GetGameObject(), item.Clip)) {
            item.Clipped = true;
            if (!item.Clip.Overlaps(item.ScreenRect) || item.Clip.width <= 0.0f || item.Clip.height <= 0.0f) return;
        }
        _drawList.push_back(std::move(item));
    });
}

}  // namespace platform
