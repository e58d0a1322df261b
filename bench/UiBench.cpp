// UI event dispatch over a menu of 500 buttons (a 25 x 20 grid, each with a label): whole engine frames with the
// event system and every button's state, while the pointer rests on a button, while a held key moves the
// selection every frame (each move searches all 500 for the neighbour), and while the mouse moves every frame
// (each frame hit-tests the whole canvas). Reports the heap allocations per frame (the target is none).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/AllocationCounter.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"

namespace {

using namespace platform;

struct Menu {
    // Without widgets: the same images and labels with no event system and no buttons, the cost of the objects
    // alone that the widget frames are measured against.
    explicit Menu(bool widgets = true) {
        ContentFolder::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        AppData::SetOverride(std::filesystem::temp_directory_path() / "tesmora-bench-data");
        Screen::SetResolution(1280, 720);
        InputMapping::Current();
        engine.GetSystem<UIWorld>().SetRecording(false);   // headless: nobody draws the list
        GameObject& system = GameObject::Create("EventSystem");
        events = &system.AddComponent<EventSystem>();
        events->RepeatDelay = 0.0f;
        events->RepeatRate = 1000.0f;   // a held key moves on every frame
        if (!widgets) system.SetActive(false);
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 500; ++i) {
            GameObject& b = GameObject::Create("Button " + std::to_string(i));
            b.GetTransform().SetParent(&canvas.GetTransform(), false);
            auto& rt = b.AddComponent<RectTransform>();
            rt.AnchorMin = rt.AnchorMax = rt.Pivot = {0, 0};
            rt.SizeDelta = {48, 30};
            rt.AnchoredPosition = {10.0f + 50.0f * static_cast<float>(i % 25),
                                   10.0f + 35.0f * static_cast<float>(i / 25)};
            b.AddComponent<Image>();
            if (widgets) b.AddComponent<Button>().OnClick.AddListener([this] { ++clicks; });
            if (i == 0) first = &b;
            GameObject& text = GameObject::Create("Label");
            text.GetTransform().SetParent(&b.GetTransform(), false);
            text.AddComponent<RectTransform>().Stretch();
            Label& label = text.AddComponent<Label>();
            label.Text = "Item";
            label.RaycastTarget = false;
        }
        events->SetSelectedGameObject(first);
        // Warm up: the input queues and the cast tables grow once, on the first key and the first pointer move.
        Send(InputEvent::MouseMoveTo({5, 5}));
        Send(InputEvent::KeyPress(KeyCode::UpArrow));
        engine.Step(1.0f / 60.0f);
        Send(InputEvent::KeyRelease(KeyCode::UpArrow));
        for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    }
    ~Menu() { AppData::SetOverride({}); }
    void Send(const InputEvent& e) { engine.GetSystem<InputSystem>().Feed(e); }

    Engine engine;
    EventSystem* events = nullptr;
    GameObject* first = nullptr;
    int clicks = 0;
};

template <class Each>
void RunFrames(benchmark::State& state, Menu& menu, Each each) {
    const uint64_t before = t_threadAllocations;
    int64_t frames = 0;
    for (auto _ : state) {
        each(frames);
        menu.engine.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(t_threadAllocations - before) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["selectables"] = static_cast<double>(menu.engine.GetSystem<UIWorld>().Selectables().size());
}

void BM_UiMenuWithoutWidgets(benchmark::State& state) {
    Menu menu(false);
    RunFrames(state, menu, [](int64_t) {});
}
BENCHMARK(BM_UiMenuWithoutWidgets)->Unit(benchmark::kMicrosecond);

void BM_UiPointerAtRest(benchmark::State& state) {
    Menu menu;
    menu.Send(InputEvent::MouseMoveTo({300, 200}));
    menu.engine.Step(1.0f / 60.0f);
    RunFrames(state, menu, [](int64_t) {});
}
BENCHMARK(BM_UiPointerAtRest)->Unit(benchmark::kMicrosecond);

void BM_UiKeyHeldMovesEveryFrame(benchmark::State& state) {
    Menu menu;
    // Right then up: the selection walks the grid; at an edge it keeps searching and stays.
    RunFrames(state, menu, [&](int64_t frame) {
        if (frame % 400 == 0)
            menu.Send(InputEvent::KeyPress(frame % 800 == 0 ? KeyCode::RightArrow : KeyCode::UpArrow));
        if (frame % 400 == 399)
            menu.Send(InputEvent::KeyRelease(frame % 800 == 399 ? KeyCode::RightArrow : KeyCode::UpArrow));
    });
}
BENCHMARK(BM_UiKeyHeldMovesEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_UiPointerMovesEveryFrame(benchmark::State& state) {
    Menu menu;
    RunFrames(state, menu, [&](int64_t frame) {
        const float t = static_cast<float>(frame) * 0.05f;
        menu.Send(InputEvent::MouseMoveTo({640.0f + 500.0f * std::cos(t), 360.0f + 300.0f * std::sin(t)}));
    });
}
BENCHMARK(BM_UiPointerMovesEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
