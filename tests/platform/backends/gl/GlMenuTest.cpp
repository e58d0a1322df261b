// A small menu in a real window, driven by synthetic mouse events through the SDL input translation: the button
// under the pointer shows its highlight tint, pressing shows the pressed tint, and a click activates the button,
// which shows a panel; pixels read back from the frame prove each step. Canvas units are pixels here (the test
// window has one pixel per point).

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/GlRenderBackend.h"
#include "platform/backends/sdl/input/SdlInputBackend.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"
#include "tests/platform/backends/sdl/window/WindowTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Colours come back as bytes; two steps of slack cover the rounding of the tint and the readback.
constexpr float Slack = 2.5f / 255.0f;

const Color Background(0.1f, 0.1f, 0.15f, 1.0f);
const Color NormalTint(0.3f, 0.3f, 0.3f, 1.0f);
const Color HighlightTint(1.0f, 0.8f, 0.2f, 1.0f);
const Color PressedTint(0.8f, 0.2f, 0.2f, 1.0f);
const Color PanelColor(0.1f, 0.9f, 0.3f, 1.0f);

class GlMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = tesmora::test::TestWindow();
        TESMORA_REQUIRE_TEST_WINDOW(window);
        width = window->DrawableWidth();
        height = window->DrawableHeight();
        Screen::SetResolution(width, height);
        renderer = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(renderer->Initialize());
        renderer->SetViewport(width, height);
        world.Engine().GetSystem<RenderWorld>().SetBackend(renderer.get());
        input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), width, height);

        GameObject& cam = world.Create("Main Camera");
        cam.SetTag(Camera::MainCameraTag);
        cam.AddComponent<Camera>().BackgroundColor = Background;

        events = &world.CreateWith<EventSystem>("EventSystem");
        events->SendNavigationEvents = false;   // the mouse alone drives this menu
        GameObject& canvasObject = world.Create("Canvas");
        canvasObject.AddComponent<Canvas>().ScaleWithPixelDensity = false;
        menu = &canvasObject;
        play = &MakeButton(canvasObject, "Play", {20, 140, 120, 60});
        quit = &MakeButton(canvasObject, "Quit", {180, 140, 120, 60});
        panel = &MakeImage(canvasObject, "Panel", {20, 20, 280, 80});
        panel->Color = PanelColor;
        panel->GetGameObject().SetActive(false);
        play->OnClick.AddListener([this] { panel->GetGameObject().SetActive(true); });
        quit->OnClick.AddListener([this] { ++quitClicks; });
    }

    void TearDown() override {
        world.Engine().GetSystem<RenderWorld>().SetBackend(nullptr);
        Screen::Reset();
    }

    Image& MakeImage(GameObject& parent, std::string name, Rect r) {
        GameObject& o = world.Create(std::move(name));
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rt = o.AddComponent<RectTransform>();
        rt.AnchorMin = rt.AnchorMax = rt.Pivot = {0, 0};
        rt.SizeDelta = r.Size();
        rt.AnchoredPosition = r.Position();
        return o.AddComponent<Image>();
    }
    Button& MakeButton(GameObject& parent, std::string name, Rect r) {
        Button& b = MakeImage(parent, std::move(name), r).GetGameObject().AddComponent<Button>();
        b.Colors.NormalColor = NormalTint;
        b.Colors.HighlightedColor = HighlightTint;
        b.Colors.PressedColor = PressedTint;
        return b;
    }

    // SDL's own events, in window points from the top-left corner, through the input translation.
    void MouseTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        input.HandleEvent(e);
    }
    void MouseButton(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        input.HandleEvent(e);
    }

    // One engine frame, the UI drawn over it, read back before any swap.
    void Render() {
        world.Step();
        if (auto* ui = UIWorld::Current()) renderer->DrawUi(ui->DrawList());
        renderer->EndFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    }
    // Drawable pixels from the bottom-left corner, as the canvas counts them.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
    }
    void Expect(Rgb actual, Color expected, const std::string& what) const {
        EXPECT_NEAR(actual.r, expected.r, Slack) << what;
        EXPECT_NEAR(actual.g, expected.g, Slack) << what;
        EXPECT_NEAR(actual.b, expected.b, Slack) << what;
    }

    SdlWindow* window = nullptr;
    int width = 0, height = 0;
    tesmora::test::TestWorld world;
    std::unique_ptr<GlRenderBackend> renderer;
    SdlInputBackend input;
    std::vector<uint8_t> pixels;
    EventSystem* events = nullptr;
    Button* play = nullptr;
    Button* quit = nullptr;
    Image* panel = nullptr;
    GameObject* menu = nullptr;
    int quitClicks = 0;
};

}  // namespace

TEST_F(GlMenuTest, HoverHighlightsAndAClickActivatesTheButtonUnderTheMouse) {
    ASSERT_GE(height, 240);
    Render();
    Expect(At(80, 170), NormalTint, "Play at rest");
    Expect(At(240, 170), NormalTint, "Quit at rest");
    Expect(At(160, 60), Background, "no panel yet");

    // (240, height - 170) in SDL's top-down points is the middle of Quit.
    MouseTo(240, height - 170);
    Render();
    Expect(At(240, 170), HighlightTint, "Quit under the mouse");
    Expect(At(80, 170), NormalTint, "Play not");

    MouseTo(80, height - 170);
    Render();
    Expect(At(80, 170), HighlightTint, "Play under the mouse");
    Expect(At(240, 170), NormalTint, "Quit let go of the highlight");

    MouseButton(true);
    Render();
    Expect(At(80, 170), PressedTint, "Play held down");
    Expect(At(160, 60), Background, "a press alone activates nothing");
    MouseButton(false);
    Render();
    Expect(At(160, 60), PanelColor, "the click showed the panel");
    Expect(At(80, 170), HighlightTint, "released, still under the mouse");
    EXPECT_EQ(events->SelectedGameObject(), &play->GetGameObject());
    EXPECT_EQ(quitClicks, 0);

    // Between the buttons: nothing is highlighted and a click does nothing.
    MouseTo(160, height - 170);
    MouseButton(true);
    Render();
    MouseButton(false);
    Render();
    Expect(At(80, 170), NormalTint, "Play after the pointer left");
    Expect(At(240, 170), NormalTint, "Quit untouched");
    EXPECT_EQ(quitClicks, 0);
}

// A mask cuts what lies below it at its edge: the half of an image outside it is not drawn.
TEST_F(GlMenuTest, AMaskClipsTheImagesBelowItAtItsEdge) {
    Image& view = MakeImage(*menu, "View", {20, 20, 100, 80});
    view.Color = Background;
    view.GetGameObject().AddComponent<RectMask>();
    Image& row = MakeImage(view.GetGameObject(), "Row", {50, 10, 100, 30});   // reaches 50 past the view's right edge
    row.Color = PanelColor;
    Render();
    Expect(At(100, 45), PanelColor, "inside the mask");
    Expect(At(119, 45), PanelColor, "the last column inside");
    Expect(At(120, 45), Background, "the first column outside");
    Expect(At(160, 45), Background, "well outside");
}
