// Particle batches and the sky in real frames: every particle of a batch is a round dot in its own tint where it
// is, in one item; the sky fills only what the opaque surfaces leave of the background, and glass in front of it
// shows it through.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneEnvironment.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

// Renders small scenes through the fixture's renderer and judges them by colours read back from
// the frame. The camera stands at (0, 2, 0) and looks along +z, and the samplers project a world
// point through it to find the pixel to read. They read the shared pixel buffer, so they describe
// the latest frame stored there, and an earlier frame's colours must be taken out before the next
// one is drawn. Both tests compare two frames that differ in one thing, added particles or new sky
// colours, so a changed pixel can be put down to that.
struct SkyPixel {
    float r = 0, g = 0, b = 0;
    float DistanceTo(const SkyPixel& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
    float DistanceTo(Color c) const { return DistanceTo(SkyPixel{c.r, c.g, c.b}); }
};

class GlParticleAndSkyTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked about here before going on.
        if (!Ready()) return;
        camera = &AddMainCamera(Color(0.1f, 0.1f, 0.1f, 1.0f));
        camera->GetTransform().SetPosition({0, 2, 0});
    }
    SkyPixel AtWorld(Vector3 point) const {
        const uint8_t* p = BytesAtWorld(*camera, point);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Unlike AtWorld this has no bounds check or clamping, so the point must be in view.
    SkyPixel AtScreen(Vector3 point) const {
        const Vector3 s = camera->WorldToScreenPoint(point);
        const uint8_t* p = Bytes(static_cast<int>(s.x), static_cast<int>(s.y));
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    MeshRenderer& Box(const char* name, Vector3 position, Color color, BlendMode blend) {
        GameObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        MaterialPtr m = Material::Create(name, "Standard");
        m->SetMainColor(color);
        m->SetBlendMode(blend);
        return o.AddComponent<MeshRenderer>(PrimitiveType::Cube, m);
    }

    Camera* camera = nullptr;
};

TEST_F(GlParticleAndSkyTest, EveryParticleOfABatchIsARoundDotInItsTint) {
    Render();
    DrawList list = world.Engine().GetSystem<RenderWorld>().LastDrawList();
    // Drawn again straight from the copied list, so that the before and after images come from the
    // same call and differ only by the item added below.
    renderer->Draw(list);
    std::vector<uint8_t> before;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(before, w, h));

    const Transform& view = camera->GetTransform();
    const float size = 0.8f;
    struct Dot {
        Vector3 At;
        Color Tint;
    };
    const Dot dots[] = {{{-1.5f, 2.0f, 8.0f}, Color(1.0f, 0.9f, 0.1f, 1.0f)},
                        {{1.5f, 2.5f, 8.0f}, Color(0.1f, 0.8f, 0.9f, 1.0f)},
                        {{0.0f, 1.0f, 9.0f}, Color(0.9f, 0.2f, 0.7f, 1.0f)}};
    DrawItem& item = list.Items.emplace_back();
    item.Kind = DrawItemKind::Particle;
    item.MeshData = Mesh::Primitive(PrimitiveType::Quad);
    // Only the camera's rotation goes in here, to turn the quads towards it; each particle brings
    // its own position and size.
    item.World = Matrix4x4::TRS(Vector3::Zero(), view.Rotation(), Vector3::One());
    item.Blend = BlendMode::Fade;
    item.RenderQueue = Shader::TransparentQueue;
    // Taken before the particles are appended, so it is the index of this batch's first one in the
    // list's shared array.
    item.FirstParticle = static_cast<uint32_t>(list.Particles.size());
    for (const Dot& d : dots) {
        ParticleDraw& p = list.Particles.emplace_back();
        p.Position = d.At;
        p.Size = size;
        p.Tint = d.Tint;
    }
    // Must match the number of entries in dots.
    item.ParticleCount = 3;
    renderer->Draw(list);
    // Read into the fixture's buffer because AtWorld samples that one, while the earlier image
    // stays in its own vector.
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));

    // Sum of the red, green and blue byte differences between the two images, from 0 to 765.
    auto changeAt = [&](Vector3 point) {
        const Vector3 s = camera->WorldToScreenPoint(point);
        const size_t i = (static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)) * 4;
        return std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) +
               std::abs(pixels[i + 2] - before[i + 2]);
    };
    for (const Dot& d : dots) {
        const std::string what = "dot at " + std::to_string(d.At.x) + ", " + std::to_string(d.At.y);
        // The dot's centre has full alpha, so nearly its pure tint is expected.
        EXPECT_LT(AtWorld(d.At).DistanceTo(d.Tint), 0.06f) << what;
        // Round: the corner of its square keeps what was there.
        EXPECT_LT(changeAt(d.At + view.Right() * (0.45f * size) + view.Up() * (0.45f * size)), 30) << what;
    }
    EXPECT_LT(changeAt({0.0f, 2.25f, 8.0f}), 10) << "between the dots nothing is drawn";
}

TEST_F(GlParticleAndSkyTest, TheSkyFillsOnlyWhatSurfacesLeaveAndShowsThroughGlass) {
    SceneEnvironment& environment = world.CreateWith<SceneEnvironment>("Environment");
    EnvironmentSettings& e = environment.Settings;
    e.SkyTop = Color(0.0f, 0.9f, 0.0f);
    e.SkyHorizon = Color(0.9f, 0.1f, 0.1f);
    e.SkyBottom = Color(0.0f, 0.0f, 0.9f);
    e.FogDensity = 0.0f;
    // All three points are at the camera's height, so the sky behind them is close to SkyHorizon.
    // Its change below, from (0.9, 0.1, 0.1) to (0.1, 0.1, 0.9), is a distance of about 1.13, well
    // over the 0.5 asked for.
    const Vector3 wall{-2.0f, 2.0f, 10.0f}, glass{2.0f, 2.0f, 10.0f}, open{0.0f, 2.0f, 10.0f};
    Box("Wall", wall, Color(0.8f, 0.8f, 0.8f), BlendMode::Opaque);
    Box("Glass", glass, Color(0.9f, 0.9f, 0.9f, 0.4f), BlendMode::Fade);
    // From a unit cube's centre to the face turned to the camera: z 10 becomes 9.5.
    const Vector3 front{0, 0, -0.5f};
    Render();
    const SkyPixel wallBefore = AtWorld(wall + front), glassBefore = AtWorld(glass + front), skyBefore = AtScreen(open);

    // Another sky: the wall is untouched by it, the glass shows it through, the open sky is it.
    e.SkyTop = Color(0.9f, 0.9f, 0.0f);
    e.SkyHorizon = Color(0.1f, 0.1f, 0.9f);
    e.SkyBottom = Color(0.9f, 0.0f, 0.9f);
    Render();
    const SkyPixel wallAfter = AtWorld(wall + front), glassAfter = AtWorld(glass + front), skyAfter = AtScreen(open);
    EXPECT_LT(wallAfter.DistanceTo(wallBefore), 0.02f) << "the sky is drawn over the wall";
    EXPECT_GT(skyAfter.DistanceTo(skyBefore), 0.5f);
    EXPECT_GT(glassAfter.DistanceTo(glassBefore), 0.2f) << "the sky does not show through the glass";
    EXPECT_GT(glassAfter.DistanceTo(skyAfter), 0.1f) << "the sky is drawn over the glass";
}

}  // namespace
