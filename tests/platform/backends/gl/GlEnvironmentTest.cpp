// The GL renderer's environment and surfaces in real frames: a scene environment draws its sky as a gradient from
// the horizon up and down, distance fog fades far surfaces into its colour and leaves near ones alone, a stone
// material breaks a floor into tiles of different shades, lava moves by itself, and a steady frame of all of it
// allocates nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/AllocationCounter.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneEnvironment.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

struct EnvironmentPixel {
    float r = 0, g = 0, b = 0;
    float DistanceTo(Color c) const { return std::sqrt((r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b)); }
    float Brightness() const { return (r + g + b) / 3.0f; }
};

class GlEnvironmentTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        if (!Ready()) return;
        camera = &AddMainCamera(Color(0.1f, 0.1f, 0.1f, 1.0f));
        environment = &world.CreateWith<SceneEnvironment>("Environment");
        EnvironmentSettings& e = environment->Settings;
        e.SkyTop = Color(0.0f, 0.9f, 0.0f);
        e.SkyHorizon = Color(0.9f, 0.1f, 0.1f);
        e.SkyBottom = Color(0.0f, 0.0f, 0.9f);
        e.FogDensity = 0.0f;
    }
    static EnvironmentPixel Of(const uint8_t* p) { return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}; }
    EnvironmentPixel At(int x, int y) const { return Of(Bytes(x, y)); }
    EnvironmentPixel AtWorld(Vector3 point) const { return Of(BytesAtWorld(*camera, point)); }
    MeshRenderer& Box(const char* name, Vector3 position, Vector3 scale, MaterialPtr material) {
        GameObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(PrimitiveType::Cube, std::move(material));
    }
    static MaterialPtr Surface(Color c, float pattern = 0.0f) {
        MaterialPtr m = Material::Create("Surface", "Standard");
        m->SetMainColor(c);
        m->SetFloat("_Pattern", pattern);
        return m;
    }

    Camera* camera = nullptr;
    SceneEnvironment* environment = nullptr;
};

TEST_F(GlEnvironmentTest, TheSkyRunsFromTheHorizonUpToTheTopAndDownToTheBottom) {
    // Level, looking at nothing but sky: the middle row is the horizon, the top row 30 degrees above it.
    camera->GetTransform().SetPosition({0, 2, 0});
    Render();
    const EnvironmentPixel horizon = At(width / 2, height / 2), top = At(width / 2, height - 1), bottom = At(width / 2, 0);
    EXPECT_LT(horizon.DistanceTo(environment->Settings.SkyHorizon), 0.08f);
    EXPECT_GT(top.g, top.r + 0.3f) << "above the horizon the sky turns to its top colour";
    EXPECT_GT(bottom.b, bottom.r) << "below it, to the bottom colour";
    EXPECT_GT(bottom.b, 0.3f);

    // Looking up the sky is nearer its top colour still; the look switched off is the camera's plain background.
    camera->GetTransform().SetEulerAngles({-60, 0, 0});
    Render();
    EXPECT_GT(At(width / 2, height / 2).g, 0.75f);
    environment->Settings.Enabled = false;
    Render();
    EXPECT_LT(At(width / 2, height / 2).DistanceTo(camera->BackgroundColor), 0.02f);
}

TEST_F(GlEnvironmentTest, FogFadesFarSurfacesIntoItsColourAndLeavesNearOnesAlone) {
    camera->GetTransform().SetPosition({0, 1, 0});
    const Color fog(0.9f, 0.1f, 0.9f);
    Box("Near", {-1.5f, 1, 6}, {1, 1, 1}, Surface(Color(0.8f, 0.8f, 0.8f)));
    Box("Far", {12, 1, 60}, {6, 6, 6}, Surface(Color(0.8f, 0.8f, 0.8f)));
    Render();
    const EnvironmentPixel nearClear = AtWorld({-1.5f, 1, 5.5f}), farClear = AtWorld({12, 1, 57});
    ASSERT_LT(std::fabs(nearClear.Brightness() - farClear.Brightness()), 0.08f) << "without fog they look alike";

    environment->Settings.FogColor = fog;
    environment->Settings.FogStart = 10.0f;
    environment->Settings.FogEnd = 70.0f;
    environment->Settings.FogDensity = 1.0f;
    Render();
    const EnvironmentPixel nearFogged = AtWorld({-1.5f, 1, 5.5f}), farFogged = AtWorld({12, 1, 57});
    EXPECT_LT(std::fabs(nearFogged.Brightness() - nearClear.Brightness()), 0.01f) << "before FogStart: no fog";
    EXPECT_LT(farFogged.DistanceTo(fog), 0.6f * farClear.DistanceTo(fog)) << "far away: well into the fog";
    EXPECT_GT(farFogged.r, farFogged.g + 0.25f);
}

TEST_F(GlEnvironmentTest, AStoneFloorBreaksIntoTilesOfDifferentShadesAndLavaMovesByItself) {
    camera->GetTransform().SetPosition({0, 6, -4});
    camera->GetTransform().SetEulerAngles({60, 0, 0});
    MeshRenderer& floor = Box("Floor", {0, -0.5f, 2}, {8, 1, 8}, Surface(Color(0.7f, 0.65f, 0.55f)));
    auto spread = [&] {
        // The brightness at the middles of 16 tiles (one world unit each) across the floor.
        std::vector<float> seen;
        for (int x = -2; x < 2; ++x)
            for (int z = 0; z < 4; ++z) seen.push_back(AtWorld({x + 0.5f, 0, z + 0.5f}).Brightness());
        const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
        return *hi - *lo;
    };
    Render();
    const float plain = spread();
    floor.SetMaterial(Surface(Color(0.7f, 0.65f, 0.55f), 1.0f));
    Render();
    EXPECT_GT(spread(), plain + 0.04f) << "each stone its own shade";

    // Lava glows by itself and its melt flows: over a second and a half of game time the floor's spots change.
    floor.SetMaterial(Surface(Color(0.9f, 0.25f, 0.1f), 2.0f));
    auto spots = [&] {
        std::vector<float> seen;
        for (int x = -2; x < 2; ++x)
            for (int z = 0; z < 4; ++z) seen.push_back(AtWorld({x + 0.3f, 0, z + 0.7f}).g);
        return seen;
    };
    Render();
    const std::vector<float> before = spots();
    world.StepSeconds(1.5f);
    Render();
    const std::vector<float> after = spots();
    float moved = 0.0f;
    for (size_t i = 0; i < before.size(); ++i) moved = std::max(moved, std::fabs(after[i] - before[i]));
    EXPECT_GT(moved, 0.08f) << "the lava's glow does not move";
    EXPECT_GT(AtWorld({0.3f, 0, 1.7f}).r, 0.5f) << "lava is bright";
}

TEST_F(GlEnvironmentTest, SteadyFramesOfSkyFogAndPatternsAllocateNothing) {
    environment->Settings.FogDensity = 0.5f;
    camera->GetTransform().SetPosition({0, 4, -6});
    camera->GetTransform().SetEulerAngles({35, 0, 0});
    Box("Floor", {0, -0.5f, 0}, {12, 1, 12}, Surface(Color(0.7f, 0.65f, 0.55f), 1.0f));
    Box("Lava", {0, 0.1f, 3}, {4, 0.2f, 1}, Surface(Color(0.9f, 0.25f, 0.1f), 2.0f));
    Box("Crate", {2, 0.5f, 0}, {1, 1, 1}, Surface(Color(0.6f, 0.4f, 0.25f), 3.0f));
    if (!AllocationCountingActive()) GTEST_SKIP() << "the sanitizer owns operator new in this build";
    for (int i = 0; i < 3; ++i) Render();
    const DrawList list = world.Engine().GetSystem<RenderWorld>().LastDrawList();
    ASSERT_TRUE(list.Environment.Enabled);
    const uint64_t before = t_threadAllocations;
    for (int i = 0; i < 10; ++i) renderer->Draw(list);
    EXPECT_EQ(t_threadAllocations - before, 0u);
}

}  // namespace
