#include "app/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/FrameStats.h"
#include "app/RunLanguage.h"
#include "game/menus/ApplicationQuit.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backends/gl/GlRenderBackend.h"
#include "platform/backends/imgui/ImGuiOverlay.h"
#include "platform/backends/al/AlAudioBackend.h"
#include "platform/backends/sdl/input/SdlInputBackend.h"
#include "platform/backends/sdl/window/SdlLocales.h"
#include "platform/backends/sdl/window/SdlWindow.h"
#include "platform/debug/DebugLines.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/debug/LogTail.h"
#include "platform/localization/DeviceLanguage.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ReplayRecorder.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIWorld.h"

namespace tesmora::app {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs that must come out the same every time (a screenshot, a recording meant for a headless replay) step the
// same fixed 1/60 s as headless runs; a played run follows the real clock, capped so a stall is not one huge step.
constexpr float FixedStep = 1.0f / 60.0f;
constexpr float LongestStep = 0.1f;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// Passes one drawable size to the screen, renderer and input together so that they agree. Input
// also gets the size in points, which differs on a high-DPI display: at two pixels per point, a
// 1280 x 720 window draws 2560 x 1440 pixels.
void ApplyDrawableSize(platform::SdlWindow& window, platform::GlRenderBackend& renderer,
                       platform::SdlInputBackend& input) {
    // At least 1, so a zero-sized drawable never reaches the code below as a zero width or height.
    const int w = std::max(1, window.DrawableWidth()), h = std::max(1, window.DrawableHeight());
    platform::Screen::SetResolution(w, h);
    // A high-DPI screen has more pixels per point; the density tells the UI how much to scale up.
    platform::Screen::SetDpi(platform::Screen::DefaultDpi * window.PixelScale());
    renderer.SetViewport(w, h);
    input.SetWindowSize(window.WindowWidth(), window.WindowHeight(), w, h);
}

// The settings ask the screen for a size or full screen; the window follows once, after the frame that asked.
void FollowModeRequest(platform::SdlWindow& window) {
    int width = 0, height = 0;
    bool fullScreen = false;
    if (!platform::Screen::TakeModeRequest(width, height, fullScreen)) return;
    // The screen counts drawable pixels; the window is sized in screen points (half as many on a high-DPI display).
    const float scale = std::max(1.0f, window.PixelScale());
    window.SetMode(static_cast<int>(std::lround(static_cast<float>(width) / scale)),
                   static_cast<int>(std::lround(static_cast<float>(height) / scale)), fullScreen);
}

// The splash is the window's default; until a content folder ships it, the test scene stands in.
std::string SceneToLoad(const AppOptions& options, bool sceneGiven) {
    // A scene named by the user is not checked or replaced here; the fallback is for the default
    // scene alone.
    if (sceneGiven) return options.Scene;
    const auto file = platform::SceneManager::ContentRoot() / "scenes" / (options.Scene + ".scene.json");
    // With an error code the file test does not throw; a path that cannot be examined counts as no
    // scene file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return options.Scene;
    platform::Log::Warning("tesmora: no scene '" + options.Scene + "' in the content; starting in TestScene");
    return "TestScene";
}

}  // namespace

int RunWindow(const AppOptions& options) {
    platform::SdlWindowSettings windowSettings;
    windowSettings.Width = options.Width;
    windowSettings.Height = options.Height;
    windowSettings.Fullscreen = options.Fullscreen;
    windowSettings.VSync = options.VSync;
    platform::SdlWindow window;
    if (!window.Open(windowSettings)) {
        platform::Log::Error("tesmora: the window did not open (see above); --headless runs without one");
        return 1;
    }
    platform::GlRenderBackend renderer;
    if (!renderer.Initialize()) return 1;
    // The console shows the log from here on; an overlay that cannot start leaves the game as it is.
    platform::LogTail logTail;
    platform::ImGuiOverlay overlay;
    overlay.Initialize(window.Handle());

    // The desktop's own language list comes first; LANG and LANGUAGE stay the fallback.
    platform::DeviceLanguage::SetProvider(platform::SdlPreferredLocales);
    ApplyRunLanguage(options.Language);
    platform::Engine engine;
    engine.GetClock().FixedDeltaTime = FixedStep;
    engine.GetSystem<platform::RenderWorld>().SetBackend(&renderer);
    platform::DebugLines& debugLines = engine.GetSystem<platform::DebugLines>();
    platform::DebugOverlay& debugOverlay = engine.GetSystem<platform::DebugOverlay>();
    if (options.Debug) debugOverlay.SetOpen(true);
    if (auto* audio = platform::AudioWorld::Current()) audio->SetBackend(platform::CreateAudioBackend());

    platform::SdlInputBackend input;
    input.Init();
    window.AddEventHandler([&](const SDL_Event& event) {
        input.HandleEvent(event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            ApplyDrawableSize(window, renderer, input);
    });
    ApplyDrawableSize(window, renderer, input);
    platform::Screen::SetRefreshRate(window.RefreshRate());
    window.ReportDisplay();

    const std::string scene = SceneToLoad(options, options.SceneGiven);
    std::optional<platform::ReplayRecorder> recorder;
    if (!options.Record.empty()) {
        if (auto* inputSystem = platform::InputSystem::Current()) {
            recorder.emplace(*inputSystem);
            recorder->SetScene(scene);
            recorder->SetLanguage(options.Language);
        }
    }

    if (!platform::SceneManager::LoadScene(scene)) return 1;

    const bool fixedStep = !options.Screenshot.empty() || !options.Record.empty();
    const int64_t frameLimit = options.Frames.value_or(-1);
    int64_t frames = 0;
    FrameStats stats;
    const SceneLoadWatch watch(stats);
    const auto runBegin = SteadyClock::now();
    auto last = runBegin;
    bool screenshotOk = true;
    bool sceneShown = false;   // the default scene (the splash) hands over to another one, so its first frame counts
    while (frameLimit < 0 || frames < frameLimit) {
        stats.BeginFrame();
        input.BeginFrame();
        if (!window.PumpEvents()) break;
        const auto frameBegin = SteadyClock::now();
        const float dt = fixedStep ? FixedStep
                                   : std::clamp(static_cast<float>(Seconds(frameBegin - last)), 0.0f, LongestStep);
        last = frameBegin;

        const double drawBefore = renderer.DrawSeconds();
        engine.Step(dt);
        if (frames == 0) sceneShown = platform::SceneManager::ActiveSceneName() == scene;
        FollowModeRequest(window);
        const auto stepped = SteadyClock::now();
        const double worldDraw = renderer.DrawSeconds() - drawBefore;
        renderer.DrawDebugLines(debugLines.Lines());
        if (auto* ui = platform::UIWorld::Current()) renderer.DrawUi(ui->DrawList());
        overlay.Draw(debugOverlay, &logTail);
        renderer.EndFrame();
        ++frames;
        if (!options.Screenshot.empty() && frames == frameLimit)
            screenshotOk = renderer.SaveScreenshot(options.Screenshot);
        window.SwapBuffers();
        const auto shown = SteadyClock::now();
        stats.EndFrame(Seconds(stepped - frameBegin) - worldDraw, worldDraw + Seconds(shown - stepped));
        if (GameEngine::ApplicationQuit::Requested()) break;   // the start menu's quit
    }
    const double wall = Seconds(SteadyClock::now() - runBegin);

    int code = 0;
    if (frames > 0 && !sceneShown) {
        platform::Log::Error("tesmora: scene '" + scene + "' did not load; see the errors above");
        code = 1;
    }
    if (!screenshotOk) code = 1;
    if (recorder && !recorder->Save(options.Record)) code = 1;
    if (options.Stats && frames > 0) {
        const double logicSeconds = stats.LogicSeconds(), renderSeconds = stats.RenderSeconds();
        const double frameMs = (logicSeconds + renderSeconds) * 1000.0 / static_cast<double>(frames);
        const double logicShare = logicSeconds + renderSeconds > 0 ? logicSeconds / (logicSeconds + renderSeconds) : 0;
        std::printf("tesmora: scene %s, %lld frames in the window, %.3f s wall time, mean frame %.2f ms "
                    "(game logic %.2f ms = %.0f%%, rendering %.2f ms)\n",
                    scene.c_str(), static_cast<long long>(frames), wall, frameMs,
                    logicSeconds * 1000.0 / static_cast<double>(frames), logicShare * 100.0,
                    renderSeconds * 1000.0 / static_cast<double>(frames));
        std::printf("tesmora: stats: %s\n", stats.AllocationLine().c_str());
        std::fflush(stdout);
    }
    // Objects go before the renderer and input that they may still talk to while being destroyed.
    engine.GetSystem<platform::RenderWorld>().SetBackend(nullptr);
    return code;
}

}  // namespace tesmora::app
