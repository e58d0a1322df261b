// The surface patterns across quality levels: the lower levels leave out the fine noise inside a stone (a stone
// is then one even shade) but keep every stone its own shade and the lava flowing; the higher ones draw it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

// The fixture looks steeply down on a slab whose top face lies at y = 0 (centre -0.5, height 1)
// and spans x -4 to 4 and z -2 to 6, so sample points with y = 0 sit on the drawn surface. A test
// sets the level and material, renders, then reads brightness from that frame.
class GlSurfaceDetailTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        // When the base is not ready, camera and floor stay null.
        if (!Ready()) return;
        camera = &AddMainCamera(Color(0.1f, 0.1f, 0.1f, 1.0f));
        camera->GetTransform().SetPosition({0, 6, -4});
        camera->GetTransform().SetEulerAngles({60, 0, 0});
        GameObject& o = world.Create("Floor");
        o.GetTransform().SetPosition({0, -0.5f, 2});
        o.GetTransform().SetLocalScale({8, 1, 8});
        floor = &o.AddComponent<MeshRenderer>(PrimitiveType::Cube, Surface(1.0f));
    }
    void TearDown() override {
        // The quality level is static and outlives the fixture; resetting it here also covers a
        // test that stopped at a failed ASSERT.
        QualitySettings::Reset();
        GlFrameTest::TearDown();
    }
    static MaterialPtr Surface(float pattern) {
        MaterialPtr m = Material::Create("Surface", "Standard");
        m->SetMainColor(Color(0.9f, 0.25f, 0.1f));
        // The test passes 1 for stones and 2 for lava.
        m->SetFloat("_Pattern", pattern);
        return m;
    }
    float Brightness(Vector3 point) const {
        const uint8_t* p = BytesAtWorld(*camera, point);
        // The mean of the three channels, scaled to 0..1: bytes 230, 64 and 26 give 320 / 765,
        // about 0.42.
        return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
    }
    // The largest brightness difference among the points.
    template <class F> static float Spread(F&& brightnessAt, const std::vector<Vector3>& points) {
        std::vector<float> seen;
        for (const Vector3& p : points) seen.push_back(brightnessAt(p));
        // The points must not be empty, or both iterators would be the end and could not be
        // dereferenced.
        const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
        return *hi - *lo;
    }

    Camera* camera = nullptr;
    MeshRenderer* floor = nullptr;
};

TEST_F(GlSurfaceDetailTest, LowerLevelsDrawEachStoneEvenAndKeepTheStonesAndTheLavaApart) {
    // Points well inside the one-unit stone from (0, 0) to (1, 1), and the middles of 16 stones.
    std::vector<Vector3> inOneStone, middles;
    // Both coordinates run from 0.2 to 0.8, which keeps the samples clear of the stone's borders.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 5; ++k) inOneStone.push_back({0.2f + 0.15f * i, 0, 0.2f + 0.15f * k});
    for (int x = -2; x < 2; ++x)
        for (int z = 0; z < 4; ++z) middles.push_back({x + 0.5f, 0, z + 0.5f});
    const auto at = [this](Vector3 p) { return Brightness(p); };

    struct Case {
        int Level;
        bool Detail;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(QualitySettings::Levels()[static_cast<size_t>(c.Level)].Name);
        ASSERT_TRUE(QualitySettings::SetQualityLevel(c.Level));
        // The previous pass left lava on the floor, so each level starts by putting the stones
        // back.
        floor->SetMaterial(Surface(1.0f));
        Render();
        EXPECT_EQ(renderer->Settings().SurfaceDetail, c.Detail);
        const float withinStone = Spread(at, inOneStone);
        if (c.Detail) {
            EXPECT_GT(withinStone, 3.0f / 255.0f) << "the stone's fine noise is missing";
        } else {
            EXPECT_LE(withinStone, 1.5f / 255.0f) << "the fine noise is drawn at a level that leaves it out";
        }
        // Measured on top of the spread inside one stone, so fine noise alone cannot pass for
        // different shades.
        EXPECT_GT(Spread(at, middles), withinStone + 0.03f) << "each stone its own shade";

        // The lava still flows by itself.
        floor->SetMaterial(Surface(2.0f));
        Render();
        std::vector<float> before;
        // Stored now because the lambda reads the latest frame, which the next Render replaces.
        for (const Vector3& p : middles) before.push_back(at(p));
        world.StepSeconds(1.5f);
        Render();
        float moved = 0.0f;
        // The largest change counts, so one clearly changed point among the 16 is enough.
        for (size_t i = 0; i < middles.size(); ++i) moved = std::max(moved, std::fabs(at(middles[i]) - before[i]));
        EXPECT_GT(moved, 0.05f) << "the lava stands still";
    }
}

}  // namespace
