#pragma once
// The engine's UI service: knows the enabled canvases, walks their graphics in drawing order (canvases by sort
// order, then the hierarchy depth first: a parent before its children, earlier siblings first, so later ones draw
// on top) and, in the draw step, records what a backend would draw with the colours it would use.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

class EventSystem;
class Selectable;

struct UIDrawItem {
    Ref<Graphic> Target;          ///< the graphic; reads as none once it is destroyed
    Rect ScreenRect;              ///< overlay: pixels from the bottom-left; world space: canvas units
    platform::Color Color;        ///< Color with the alpha of the opacity groups applied
    int SortOrder = 0;            ///< of its root canvas
    bool WorldSpace = false;      ///< on a world-space canvas (placed by the canvas transform)
    bool Clipped = false;         ///< drawn only inside Clip (a RectMask above it)
    Rect Clip;                    ///< overlay pixels from the bottom-left
};

class UIWorld : public EngineSystem {
public:
    // The world of the current engine, or nullptr when no engine runs.
    static UIWorld* Current();

    // Enabled root canvases, by sort order (ties: the one enabled first is below).
    const std::vector<Canvas*>& Canvases();

    // Calls f(graphic, canvas) for every active and enabled graphic on the canvases, bottom first. Graphics under a
    // disabled nested canvas are skipped. Allocates nothing once the canvas list has been sorted.
    template <class F> void ForEachGraphic(F&& f) {
        for (Canvas* canvas : Canvases()) Walk(canvas->GetGameObject(), *canvas, f);
    }

    // What the last draw step drew, bottom first; graphics with an effective alpha of 0, and those a mask clips
    // away entirely, are left out.
    const std::vector<UIDrawItem>& DrawList() const { return _drawList; }
    // Off, the draw step records nothing and the list stays empty: a headless game run, where nobody draws it.
    void SetRecording(bool recording) { _recording = recording; }

    void OnDraw() override;

    // Enabled event systems in the order enabled; the first drives the UI (EventSystem::Current).
    const std::vector<EventSystem*>& EventSystems() const { return _eventSystems; }
    // Enabled selectables in the order enabled: what automatic navigation searches.
    const std::vector<Selectable*>& Selectables() const { return _selectables; }
    // The group states the selectables read while they show their state in late update: the 500 buttons of a
    // menu share their parents, which are read once. Made anew every frame (after the updates, so it sees what the
    // updates and sequences changed).
    OpacityStates& LateUpdateStates() { return _lateUpdateStates; }
    void OnUpdate() override { _lateUpdateStates = {}; }
    // Called by those components from OnEnable and OnDisable.
    void Add(EventSystem& system);
    void Remove(EventSystem& system);
    void Add(Selectable& selectable);
    void Remove(Selectable& selectable);

private:
    friend class Canvas;
    OpacityStates _lateUpdateStates;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    template <class F> static void Walk(const GameObject& object, Canvas& root, F& f) {
        if (!object.ActiveInHierarchy()) return;
        for (const auto& c : object.Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* nested = ComponentCast<Canvas>(c.get()); nested && nested != &root && !nested->IsEnabled())
                return;
        }
        for (const auto& c : object.Components())
            if (auto* g = ComponentCast<Graphic>(c.get()); g && !g->IsDestroyed() && g->IsActiveAndEnabled())
                f(*g, root);
        for (const Transform* child : object.GetTransform().Children()) Walk(child->GetGameObject(), root, f);
    }

    std::vector<Canvas*> _canvases;   // enabled canvases in the order enabled
    std::vector<Canvas*> _sorted;     // root canvases by sort order, rebuilt per query
    std::vector<UIDrawItem> _drawList;
    std::vector<EventSystem*> _eventSystems;
    std::vector<Selectable*> _selectables;
    bool _recording = true;
};

}  // namespace platform
