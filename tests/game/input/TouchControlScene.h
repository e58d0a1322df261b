#pragma once
// Fixture for the on-screen controls: the widget scene (an 800 x 600 screen, an event system, canvas units =
// pixels) with ways to put a control on an image at a rect, drive it with fingers, and count its callbacks.

#include <string>

#include "platform/input/InputEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "tests/platform/ui/WidgetScene.h"

namespace tesmora::test {

class TouchControlTest : public WidgetSceneTest {
protected:
    // A control of type C on an image (the pointer's target) at `rect`; `configure` runs before it wakes.
    template <class C, class Configure>
    C& MakeControl(std::string name, platform::Rect rect, Configure configure) {
        platform::Engine::CreationBatch batch(world.Engine());
        auto& image = MakeGraphic<platform::Image>(*canvas, std::move(name), rect);
        image.GetGameObject().AddComponent<platform::OpacityGroup>();
        C& control = image.GetGameObject().template AddComponent<C>();
        configure(control);
        return control;
    }
    template <class C>
    C& MakeControl(std::string name, platform::Rect rect) {
        return MakeControl<C>(std::move(name), rect, [](C&) {});
    }

    void FingerDown(int id, platform::Vector2 p) { StepWith(platform::InputEvent::TouchBegin(id, p)); }
    void FingerMove(int id, platform::Vector2 p) { StepWith(platform::InputEvent::TouchMove(id, p)); }
    void FingerUp(int id, platform::Vector2 p) { StepWith(platform::InputEvent::TouchEnd(id, p)); }
    // A pointer event at a screen point, for calling a control's handlers directly.
    static platform::PointerEventData At(platform::Vector2 p) {
        platform::PointerEventData e;
        e.Position = p;
        return e;
    }
};

// Counts how often a notice ran.
struct Counter {
    int Count = 0;
    template <class Notice>
    void Listen(Notice& notice) {
        notice.AddListener([this](auto&&...) { ++Count; });
    }
};

}  // namespace tesmora::test
