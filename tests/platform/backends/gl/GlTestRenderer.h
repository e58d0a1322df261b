#pragma once
// The GL renderer of a window test: built on the shared test window, sized to its drawable (the screen size too),
// and drawing the world of the test's engine. Call after TESMORA_REQUIRE_TEST_WINDOW; nullptr when GL refuses.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backends/gl/GlRenderBackend.h"
#include "platform/backends/sdl/window/SdlWindow.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIWorld.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

inline std::unique_ptr<platform::GlRenderBackend> StartGlRenderer(platform::SdlWindow& window, platform::Engine& engine,
                                                                  int& width, int& height) {
    width = window.DrawableWidth();
    height = window.DrawableHeight();
    platform::Screen::SetResolution(width, height);
    auto renderer = std::make_unique<platform::GlRenderBackend>();
    if (!renderer->Initialize()) return nullptr;
    renderer->SetViewport(width, height);
    engine.GetSystem<platform::RenderWorld>().SetBackend(renderer.get());
    return renderer;
}

// One frame as the window run draws it (the engine step with the world, then the UI), read back before any swap:
// RGBA rows from the bottom. False when the pixels cannot be read.
inline bool StepAndReadPixels(TestWorld& world, platform::GlRenderBackend& renderer, std::vector<uint8_t>& pixels,
                              int& width, int& height) {
    world.Step();
    if (auto* ui = platform::UIWorld::Current()) renderer.DrawUi(ui->DrawList());
    renderer.EndFrame();
    return renderer.ReadPixels(pixels, width, height);
}

}  // namespace tesmora::test
