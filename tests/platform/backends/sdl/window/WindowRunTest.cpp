// The game in its window: the start corridor drawn by the GL renderer shows the player, and the executable's
// window run writes the screenshot and the replay it was asked for.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/gl/GlRenderBackend.h"
#include "platform/input/Replay.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/backends/sdl/window/WindowTestSupport.h"
#include "tests/support/RunTesmora.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using namespace platform;

using tesmora::test::RunResult;
using tesmora::test::RunTesmora;
using TempDir = tesmora::test::TempFolder;

TEST(WindowRun, StartCorridorShowsThePlayerWhereTheCameraLooksAtHim) {
    SdlWindow* window = tesmora::test::TestWindow();
    TESMORA_REQUIRE_TEST_WINDOW(window);
    tesmora::test::ShippedContent content;
    tesmora::test::TestWorld world;
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    Screen::SetResolution(w, h);
    GlRenderBackend renderer;
    ASSERT_TRUE(renderer.Initialize());
    renderer.SetViewport(w, h);
    world.Engine().GetSystem<RenderWorld>().SetBackend(&renderer);
    ASSERT_TRUE(SceneManager::LoadScene("_StartCorridor"));
    world.Step(120);

    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    std::vector<MeshRenderer*> bodies;
    player->GetComponentsInChildren(bodies);
    ASSERT_FALSE(bodies.empty());
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The middle of the player's body, as the camera sees it.
    const Vector3 s = camera->WorldToScreenPoint(bodies[0]->WorldBounds().center);
    ASSERT_GT(s.z, 0.0f);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "player off screen at " << s.x << ", " << s.y;

    auto pixelAt = [&] {
        std::vector<uint8_t> rgba;
        int rw = 0, rh = 0;
        EXPECT_TRUE(renderer.ReadPixels(rgba, rw, rh));
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(rw) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    world.Step();
    const auto withPlayer = pixelAt();
    // Hide the body: what shows there now is whatever stands behind him, which must look different.
    for (MeshRenderer* body : bodies) body->SetEnabled(false);
    world.Step();
    const auto without = pixelAt();
    const int difference = std::abs(withPlayer[0] - without[0]) + std::abs(withPlayer[1] - without[1]) +
                           std::abs(withPlayer[2] - without[2]);
    EXPECT_GT(difference, 30) << "the player's pixel does not change when he is hidden";
    world.Engine().GetSystem<RenderWorld>().SetBackend(nullptr);
    Screen::Reset();
}

TEST(WindowRun, ScreenshotAndRecordingAreWrittenAtTheEndOfTheRun) {
    SdlWindow* window = tesmora::test::TestWindow();
    TESMORA_REQUIRE_TEST_WINDOW(window);
    TempDir dir;
    const fs::path shot = dir.Path() / "shot.png";
    const fs::path replay = dir.Path() / "run.replay";
    const RunResult r = RunTesmora("--screenshot \"" + shot.string() + "\" --record \"" + replay.string() +
                                   "\" --frames 40 --width 400 --height 300 --vsync off --stats --data-dir \"" +
                                   dir.Path().string() + "\"");
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_NE(r.Output.find("40 frames in the window"), std::string::npos) << r.Output;

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    // The window's size (on a high-DPI screen a multiple of it), and more than a cleared screen.
    EXPECT_EQ(rgba->w * 300, rgba->h * 400);
    std::set<uint32_t> colours;
    const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3) colours.insert(pixels[y * (rgba->pitch / 4) + x]);
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 20u);

    // The recording covers every frame run and plays back headless.
    const auto recorded = Replay::Load(replay);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->Frames, 40);
    // The recording names the scene it started in (the window's default), so it plays back from there.
    const RunResult played = RunTesmora("--replay \"" + replay.string() + "\" --data-dir \"" +
                                        dir.Path().string() + "\"");
    EXPECT_EQ(played.ExitCode, 0) << played.Output;
}
