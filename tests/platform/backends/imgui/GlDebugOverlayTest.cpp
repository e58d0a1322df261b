// The debug overlay in a real window (a virtual display in CI): the debug key opens the console, the GL backend
// draws the debug lines where the camera sees them, the console panel covers the bottom of the screen in its
// colour with the last log line in its tag's colour, and console boxes draw bold and coloured runs without
// showing a tag. Closed and with nothing asked, the overlay leaves the frame untouched.

#include "platform/backends/imgui/ImGuiOverlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/debug/DebugLines.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/debug/LogTail.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

const Color kBackground(0.1f, 0.15f, 0.3f, 1.0f);

class GlDebugOverlayTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        if (!Ready()) return;
        camera = &AddMainCamera(kBackground);
        camera->GetTransform().SetPosition({0, 0, -6});
        ASSERT_TRUE(overlay.Initialize(window->Handle()));
        model = &world.Engine().GetSystem<DebugOverlay>();
        lines = &world.Engine().GetSystem<DebugLines>();
        Log::SetPrintEnabled(false);
    }
    void TearDown() override {
        Log::SetPrintEnabled(true);
        GlFrameTest::TearDown();
    }

    // One frame as the window run draws it: the world, the debug lines, the UI, the overlay; then read back.
    void Frame(const std::vector<DebugConsoleBox>& boxes = {}) {
        world.Step();
        for (const DebugConsoleBox& b : boxes) model->AddConsoleBox(b);
        renderer->DrawDebugLines(lines->Lines());
        if (auto* ui = UIWorld::Current()) renderer->DrawUi(ui->DrawList());
        overlay.Draw(*model, &tail);
        renderer->EndFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        if (const char* folder = std::getenv("TESMORA_TEST_SCREENSHOTS")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            renderer->SaveScreenshot(std::string(folder) + "/" + test->test_suite_name() + "." + test->name() + ".png");
        }
    }
    void PressToggleKey() {
        InputSystem::Send(InputEvent::KeyPress(DebugOverlay::ToggleKey));
        world.Step();
        InputSystem::Send(InputEvent::KeyRelease(DebugOverlay::ToggleKey));
        // The overlay may read the keyboard before this frame's events are applied: a press counts a frame late.
        world.Step();
    }

    // Pixels in the rectangle (x, y from the top-left, as the overlay places things) that pass `test`.
    template <class F> int Count(int x0, int yTop0, int x1, int yTop1, F test) const {
        int n = 0;
        for (int yTop = std::max(0, yTop0); yTop < std::min(height, yTop1); ++yTop)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) n += test(Bytes(x, height - 1 - yTop)) ? 1 : 0;
        return n;
    }
    static bool Bright(const uint8_t* p) { return p[0] + p[1] + p[2] > 360; }
    static bool Reddish(const uint8_t* p) { return p[0] > 180 && p[1] < 80 && p[2] < 80; }
    static bool Greenish(const uint8_t* p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; }

    Camera* camera = nullptr;
    ImGuiOverlay overlay;
    DebugOverlay* model = nullptr;
    DebugLines* lines = nullptr;
    LogTail tail;
};

}  // namespace

TEST_F(GlDebugOverlayTest, TheKeyOpensTheConsoleOverTheRaysAndTheLastLogLine) {
    if (!Ready()) return;
    PressToggleKey();
    ASSERT_TRUE(model->Open());
    ASSERT_TRUE(lines->Enabled());
    // A ray across the upper part of the view, kept a while, as a controller's probe would be drawn.
    lines->Add({-2, 1, 0}, {2, 1, 0}, Color::Red(), 10.0f);
    Log::Info("<color=#00ff00>grounded</color>");
    Frame();

    // The ray: wherever the camera puts a point of it there is red within a pixel or two.
    for (float x : {-1.5f, 0.0f, 1.5f}) {
        const Vector3 s = camera->WorldToScreenPoint({x, 1, 0});
        const int px = static_cast<int>(s.x), yTop = height - 1 - static_cast<int>(s.y);
        EXPECT_GT(Count(px - 2, yTop - 2, px + 3, yTop + 3, Reddish), 0) << "ray at x = " << x;
    }
    // The panel: the bottom 30 % in the panel's dark colour, 65 % over the background.
    const int panelTop = height - static_cast<int>(height * 0.3f);
    const uint8_t* corner = Bytes(width - 3, 2);
    const float expected[3] = {0.05f * 0.65f + kBackground.r * 0.35f, 0.06f * 0.65f + kBackground.g * 0.35f,
                               0.08f * 0.65f + kBackground.b * 0.35f};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(corner[c] / 255.0f, expected[c], 3.0f / 255.0f) << "channel " << c;
    // Its header and the last line, the line in its tag's green; the tag itself is never drawn: "grounded" is
    // 8 letters of a 15-pixel monospaced face (9 pixels each), so nothing of it reaches past 8 + 8 × 9 + slack.
    EXPECT_GT(Count(0, panelTop, width, height, Bright), 30);
    EXPECT_GT(Count(0, panelTop, width, height, Greenish), 20);
    EXPECT_EQ(Count(8 + 8 * 10, panelTop + 28, width, height, Greenish), 0);
    // Above the panel, away from the ray, the world is as it was drawn.
    const uint8_t* sky = Bytes(5, panelTop + 20);
    EXPECT_NEAR(sky[2] / 255.0f, kBackground.b, 2.5f / 255.0f);

    // The key again closes the console and takes the drawings with it.
    PressToggleKey();
    Frame();
    EXPECT_FALSE(model->Open());
    EXPECT_TRUE(lines->Lines().empty());
    EXPECT_EQ(Count(0, 0, width, height, Reddish), 0);
    EXPECT_EQ(Count(0, panelTop, width, height, Greenish), 0);
}

TEST_F(GlDebugOverlayTest, ConsoleBoxesDrawBoldAndColouredRunsAndNoTags) {
    if (!Ready()) return;
    // Three boxes sized as the console sizes them: 6-pixel letters, 16-pixel lines, 10 pixels of padding.
    const auto box = [](float yTop, std::string_view text, int letters) {
        DebugConsoleBox b;
        b.Box = {10, yTop, static_cast<float>(letters * 6 + 20), 36};
        b.Text = text;
        return b;
    };
    Frame({box(10, "<b>MMMMMM</b>\n", 6), box(50, "MMMMMM\n", 6), box(90, "<color=#ff0000>MMM</color>\n", 3)});
    const int bold = Count(20, 20, 56, 36, Bright);
    const int plain = Count(20, 60, 56, 76, Bright);
    EXPECT_GT(plain, 20);
    // The same letters in the bold face (or struck twice) cover clearly more pixels.
    EXPECT_GT(bold, plain * 6 / 5) << "bold " << bold << ", plain " << plain;
    EXPECT_GT(Count(20, 100, 38, 116, Reddish), 10);
    // The box is as wide as the letters: a tag shown as text would run far past its right edge (x = 48).
    EXPECT_EQ(Count(50, 90, width, 126, Bright), 0);
    EXPECT_EQ(Count(50, 90, width, 126, Reddish), 0);
}

TEST_F(GlDebugOverlayTest, ClosedAndWithNothingAskedTheFrameIsUntouched) {
    if (!Ready()) return;
    lines->SetEnabled(false);
    world.Step();
    renderer->DrawDebugLines(lines->Lines());
    std::vector<uint8_t> before;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(before, w, h));
    overlay.Draw(*model, &tail);
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    EXPECT_EQ(before, pixels);
}
