// The splash clip drawn through the GL renderer's video shader into the small test window: the picture lands in its
// rect the right way up, in the colours the clip was drawn in and the CPU's conversion gives, fades with its
// colour's alpha, is uploaded once per new frame, and a playing frame allocates nothing.

#include "platform/backends/gl/GlVideoRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ContentFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIWorld.h"
#include "platform/video/VideoImage.h"
#include "platform/video/VideoPlayer.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

struct VideoPixel {
    float r = 0, g = 0, b = 0;
};

class GlVideoRendererTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        // No camera: each frame is cleared, then the UI goes on top.
        GlFrameTest::SetUp();
        if (!Ready()) return;
        ASSERT_GE(width, 320);
        ASSERT_GE(height, 180);
        previousRoot = ContentFolder::Root();
        ContentFolder::SetRoot(TESMORA_CONTENT_DIR);

        GameObject& canvas = world.Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& screen = world.Create("Splash");
        screen.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto& rect = screen.AddComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.Pivot = {0, 0};
        rect.SizeDelta = {320, 180};   // the 640 x 360 clip at half size, from the bottom-left corner
        auto made = std::make_unique<VideoPlayer>();
        made->Clip.Path = "Video/Splash.ogv";
        made->PlayOnAwake = false;
        player = &static_cast<VideoPlayer&>(screen.AddComponent(std::move(made)));
        image = &screen.AddComponent<VideoImage>();
    }
    void TearDown() override {
        if (!previousRoot.empty()) ContentFolder::SetRoot(previousRoot);
        GlFrameTest::TearDown();
    }

    // The window pixel showing clip pixel (x, y), y from the clip's top.
    VideoPixel AtClip(int x, int y) const {
        const uint8_t* p = Bytes(x / 2, 180 - 1 - y / 2);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    std::filesystem::path previousRoot;
    VideoPlayer* player = nullptr;
    VideoImage* image = nullptr;
};

}  // namespace

TEST_F(GlVideoRendererTest, TheShaderShowsTheFrameInTheColoursItWasDrawnTheRightWayUp) {
    player->Play();
    world.Step(179);   // the last frame: every block and the player's cube at rest, the title in
    ASSERT_EQ(player->Frame(), 89);
    Render();
    struct Case {
        int x, y;
        int r, g, b;
        const char* what;
    };
    // The colours render-splash paints these flat areas with; the picture's top is dusk blue, its lower middle sand.
    const Case cases[] = {
        {270, 230, 232, 196, 128, "the first block's front"},
        {364, 105, 246, 128, 52, "the player's cube"},
        {20, 20, 43, 71, 138, "the gradient near the top"},
    };
    for (const Case& c : cases) {
        const VideoPixel got = AtClip(c.x, c.y);
        const Color cpu = player->Texture()->RgbAt(c.x, c.y);
        // A few steps of 255 for the codec, the halved chroma and the filtering of the half-size quad.
        EXPECT_NEAR(got.r, c.r / 255.0f, 0.03f) << c.what;
        EXPECT_NEAR(got.g, c.g / 255.0f, 0.03f) << c.what;
        EXPECT_NEAR(got.b, c.b / 255.0f, 0.03f) << c.what;
        EXPECT_NEAR(got.r, cpu.r, 0.02f) << c.what << ": shader and CPU agree";
        EXPECT_NEAR(got.b, cpu.b, 0.02f) << c.what << ": shader and CPU agree";
    }
    // Beyond the rect the video leaves the clear colour alone.
    const uint8_t* beyond = Bytes(330, 200);
    EXPECT_LT(beyond[0] + beyond[1] + beyond[2], 3 * 40) << "dark outside the picture";
}

TEST_F(GlVideoRendererTest, TheColoursAlphaFadesThePictureOverWhatIsBelow) {
    player->Play();
    world.Step(179);
    Render();
    const VideoPixel full = AtClip(270, 230);
    image->Color = Color(1, 1, 1, 0.5f);
    Render();
    const VideoPixel half = AtClip(270, 230);
    // Over a black clear: half the colour.
    EXPECT_NEAR(half.r, full.r * 0.5f, 0.015f);
    EXPECT_NEAR(half.g, full.g * 0.5f, 0.015f);
}

TEST_F(GlVideoRendererTest, NewFramesAreUploadedOnceAndAPlayingFrameAllocatesNothing) {
    player->Play();
    for (int i = 0; i < 10; ++i) Render();   // warm-up: shader, textures, the draw list's capacity
    const uint64_t uploads = renderer->VideoUploads();
    // 20 steps of 1/60 s are 10 new frames of the 30 fps clip; each goes up once, however often it is drawn.
    if (!AllocationCountingActive()) GTEST_SKIP() << "the sanitizer owns operator new in this build";
    const uint64_t before = t_threadAllocations;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        renderer->DrawUi(UIWorld::Current()->DrawList());
        renderer->EndFrame();
    }
    EXPECT_EQ(t_threadAllocations - before, 0u) << "decoding, uploading and drawing a frame";
    EXPECT_EQ(renderer->VideoUploads() - uploads, 10u);
    EXPECT_TRUE(player->IsPlaying());
}
