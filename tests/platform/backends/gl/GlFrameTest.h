#pragma once
// Fixture for tests that draw real frames: the shared test window, a GL renderer behind a fresh engine's render
// model, and one frame drawn and read back. Set TESMORA_TEST_SCREENSHOTS to a folder to keep every frame drawn as
// a PNG named after its test, for a look at what the numbers describe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/GlRenderBackend.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIWorld.h"
#include "tests/platform/backends/sdl/window/WindowTestSupport.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

class GlFrameTest : public ::testing::Test {
protected:
    // Derived fixtures call this first and stop when it skipped or failed (IsSkipped, HasFatalFailure).
    void SetUp() override {
        window = TestWindow();
        TESMORA_REQUIRE_TEST_WINDOW(window);
        width = window->DrawableWidth();
        height = window->DrawableHeight();
        platform::Screen::SetResolution(width, height);
        renderer = std::make_unique<platform::GlRenderBackend>();
        ASSERT_TRUE(renderer->Initialize());
        renderer->SetViewport(width, height);
        world.Engine().GetSystem<platform::RenderWorld>().SetBackend(renderer.get());
    }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    void TearDown() override {
        world.Engine().GetSystem<platform::RenderWorld>().SetBackend(nullptr);
        platform::Screen::Reset();
    }

    // One engine frame: the world through the render model, then the UI, read back before any swap.
    void Render() {
        world.Step();
        if (auto* ui = platform::UIWorld::Current()) renderer->DrawUi(ui->DrawList());
        renderer->EndFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        if (const char* folder = std::getenv("TESMORA_TEST_SCREENSHOTS")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            renderer->SaveScreenshot(std::string(folder) + "/" + test->test_suite_name() + "." + test->name() + ".png");
        }
    }

    // The camera the frames are drawn through, clearing to `background`.
    platform::Camera& AddMainCamera(platform::Color background) {
        platform::GameObject& o = world.Create("Main Camera");
        o.SetTag(platform::Camera::MainCameraTag);
        platform::Camera& camera = o.AddComponent<platform::Camera>();
        camera.BackgroundColor = background;
        return camera;
    }

    // The pixel's red, green, blue and alpha bytes; rows from the bottom.
    const uint8_t* Bytes(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }

    // The bytes of the pixel where `camera` shows a world point (failing the test when it is off screen).
    const uint8_t* BytesAtWorld(const platform::Camera& camera, platform::Vector3 point) const {
        const platform::Vector3 s = camera.WorldToScreenPoint(point);
        EXPECT_GT(s.z, 0.0f) << "behind the camera";
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "off screen: " << s.x << ", " << s.y;
        return Bytes(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }

    platform::SdlWindow* window = nullptr;
    int width = 0, height = 0;
    TestWorld world;
    std::unique_ptr<platform::GlRenderBackend> renderer;
    std::vector<uint8_t> pixels;
};

}  // namespace tesmora::test
