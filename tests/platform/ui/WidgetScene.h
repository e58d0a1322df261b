#pragma once
// Fixture for the widget tests: the UI scene of UISceneTest with an event system, the shipped input maps (keys
// and pads drive the UI actions of the first player) in a temporary data folder, and short ways to point, click
// and press.

#include <string>

#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/platform/ui/UIScene.h"

namespace tesmora::test {

// Built before the engine and gone after it, so the input service never reads or writes the developer's maps.
struct WidgetFolders {
    input::InputFolders Folders;
};

class WidgetSceneTest : private WidgetFolders, public UISceneTest {
protected:
    WidgetSceneTest() {
        platform::InputMapping::Current();   // the service exists before the first input step
        events = &world.CreateWith<platform::EventSystem>("EventSystem");
        canvas = &MakeCanvas();
    }

    // An image with a button on it, its lower-left corner at the rect's position (canvas units = pixels here).
    platform::Button& MakeButton(std::string name, platform::Rect rect) {
        return MakeButton(*canvas, std::move(name), rect);
    }
    platform::Button& MakeButton(platform::Component& parent, std::string name, platform::Rect rect) {
        auto& image = MakeGraphic<platform::Image>(parent, std::move(name), rect);
        return image.GetGameObject().AddComponent<platform::Button>();
    }

    platform::InputSystem& Input() { return world.Engine().GetSystem<platform::InputSystem>(); }
    void Feed(const platform::InputEvent& e) { Input().Feed(e); }
    void StepWith(const platform::InputEvent& e) {
        Feed(e);
        world.Step();
    }
    // A key pressed for one frame and released in the next.
    void Tap(platform::KeyCode key) {
        StepWith(platform::InputEvent::KeyPress(key));
        StepWith(platform::InputEvent::KeyRelease(key));
    }
    void PointAt(platform::Vector2 p) { StepWith(platform::InputEvent::MouseMoveTo(p)); }
    void Click(platform::Vector2 p) {
        PointAt(p);
        StepWith(platform::InputEvent::MousePress(platform::MouseButton::Left));
        StepWith(platform::InputEvent::MouseRelease(platform::MouseButton::Left));
    }
    platform::GameObject* Selected() const { return events->SelectedGameObject(); }

    platform::EventSystem* events = nullptr;
    platform::Canvas* canvas = nullptr;
};

}  // namespace tesmora::test
