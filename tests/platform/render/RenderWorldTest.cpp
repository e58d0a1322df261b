// RenderWorld: registration of live members and the frame's draw list: what the main camera sees, in order.

#include "platform/render/RenderWorld.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

class RenderWorldFixture : public ::testing::Test {
protected:
    RenderWorldFixture() : camera(world.CreateWith<Camera>("Main Camera")) {
        Screen::Reset();
        camera.GetGameObject().SetTag("MainCamera");
    }

    MeshRenderer& Box(std::string name, Vector3 at, MaterialPtr material = nullptr) {
        MeshRenderer& r = world.CreateWith<MeshRenderer>(std::move(name), PrimitiveType::Cube, std::move(material));
        r.GetTransform().SetPosition(at);
        return r;
    }
    RenderWorld& Render() { return world.Engine().GetSystem<RenderWorld>(); }

    tesmora::test::TestWorld world;
    Camera& camera;
};

TEST_F(RenderWorldFixture, DrawListHoldsOnlyWhatTheMainCameraSees) {
    Box("Front", {0, 0, 10});
    Box("Behind", {0, 0, -10});
    Box("Disabled", {0, 0, 10}).SetEnabled(false);
    Box("Inactive", {0, 0, 10}).GetGameObject().SetActive(false);
    MeshRenderer& hidden = Box("Other layer", {0, 0, 10});
    hidden.GetGameObject().SetLayer(5);
    camera.CullingMask = ~(1u << 5);
    world.CreateWith<SpriteRenderer>("Sprite").GetTransform().SetPosition({1, 0, 8});
    LineRenderer& line = world.CreateWith<LineRenderer>("Line");
    line.SetPositions({{-1, 0, 6}, {1, 0, 6}});
    LineRenderer& offscreen = world.CreateWith<LineRenderer>("Offscreen line");
    offscreen.SetPositions({{-1, 0, -6}, {1, 0, -6}});

    world.Step();
    const DrawList& list = Render().LastDrawList();
    ASSERT_TRUE(list.HasCamera);
    EXPECT_EQ(list.CameraName, "Main Camera");
    EXPECT_EQ(list.Items.size(), 3u);
    EXPECT_EQ(list.CountOf(DrawItemKind::Mesh), 1);
    EXPECT_EQ(list.CountOf(DrawItemKind::Sprite), 1);
    EXPECT_EQ(list.CountOf(DrawItemKind::Line), 1);
    EXPECT_EQ(Render().DrawnRendererCount(), 3);
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 1u);
    EXPECT_EQ(Render().NullBackend().LastFrame().Items.size(), 3u);

    // Eight renderers exist; the disabled one and the one on the inactive object are not registered.
    EXPECT_EQ(Render().Renderers().size(), 6u);
}

TEST_F(RenderWorldFixture, WithoutMainCameraNothingIsDrawn) {
    Box("Front", {0, 0, 10});
    camera.GetGameObject().SetTag("Untagged");
    world.Step();
    EXPECT_FALSE(Render().LastDrawList().HasCamera);
    EXPECT_TRUE(Render().LastDrawList().Items.empty());
    EXPECT_EQ(Render().Summary(), "frame 1, no main camera: nothing drawn");
}

TEST_F(RenderWorldFixture, RenderersLeaveWhenDestroyedOrDisabled) {
    MeshRenderer& a = Box("A", {0, 0, 10});
    MeshRenderer& b = Box("B", {0, 0, 12});
    EXPECT_EQ(Render().Renderers().size(), 2u);
    GameObject::Destroy(a.GetGameObject());
    b.SetEnabled(false);
    EXPECT_TRUE(Render().Renderers().empty());
    b.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Render().LastDrawList().Items.size(), 1u);
}

TEST_F(RenderWorldFixture, ItemsCarryEachRenderersOwnMaterial) {
    auto shared = Material::Create("Paint");
    MeshRenderer& a = Box("A", {-1, 0, 10}, shared);
    Box("B", {1, 0, 10}, shared);
    a.GetMaterial()->SetMainColor(Color::Red());
    world.Step();
    const auto& items = Render().LastDrawList().Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ObjectName(), "A");
    EXPECT_EQ(items[0].Tint, Color::Red());
    EXPECT_EQ(items[1].Tint, Color::White());
    EXPECT_EQ(items[0].World.MultiplyPoint3x4(Vector3::Zero()), Vector3(-1, 0, 10));
}

TEST_F(RenderWorldFixture, OpaqueFirstThenBlendedFarToNear) {
    auto glass = Material::Create("Glass");
    glass->SetBlendMode(BlendMode::Fade);
    Box("Near glass", {0, 0, 5}, glass);
    Box("Far glass", {0, 0, 15}, glass);
    Box("Wall", {0, 0, 30});
    world.Step();
    const auto& items = Render().LastDrawList().Items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ObjectName(), "Wall");
    EXPECT_EQ(items[1].ObjectName(), "Far glass");
    EXPECT_EQ(items[2].ObjectName(), "Near glass");
    EXPECT_EQ(items[2].Blend, BlendMode::Fade);
}

TEST_F(RenderWorldFixture, ParticlesLightsAndDepthOfFieldReachTheList) {
    {
        Engine::CreationBatch batch(world.Engine());
        ParticleSystem& ps = world.CreateWith<ParticleSystem>("Sparks");
        ps.Settings.RateOverTime = 0.0f;
        ps.Settings.StartSpeed = 0.0f;
        ps.Settings.Bursts = {{0.0f, 4}};
        ps.GetTransform().SetPosition({0, 0, 10});
    }
    Light& sun = world.CreateWith<Light>("Sun");
    sun.Intensity = 0.8f;
    PostProcessVolume& volume = world.CreateWith<PostProcessVolume>("Post");
    volume.GetProfile().DepthOfField.FocalLength = 30.0f;

    world.Step();
    const DrawList& list = Render().LastDrawList();
    EXPECT_EQ(list.CountOf(DrawItemKind::Particle), 4);
    EXPECT_EQ(Render().DrawnRendererCount(), 0);
    ASSERT_EQ(list.Lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.Lights[0].Intensity, 0.8f);
    EXPECT_TRUE(list.DepthOfField.Enabled);
    EXPECT_FLOAT_EQ(list.DepthOfField.FocalLength, 30.0f);
    EXPECT_EQ(Render().Summary(),
              "frame 1, camera \"Main Camera\": 4 items (0 mesh, 0 sprite, 0 line, 4 particle), 1 light, "
              "depth of field on");

    volume.GetProfile().DepthOfField.Enabled = false;
    world.Step();
    EXPECT_FALSE(Render().LastDrawList().DepthOfField.Enabled);
}

TEST_F(RenderWorldFixture, FramesGoToTheChosenBackend) {
    struct CountingBackend : RenderBackend {
        int draws = 0, presents = 0;
        size_t lastItems = 0;
        void Draw(const DrawList& list) override {
            ++draws;
            lastItems = list.Items.size();
        }
        void Present() override { ++presents; }
    } backend;
    Box("Front", {0, 0, 10});
    Render().SetBackend(&backend);
    world.Step(2);
    EXPECT_EQ(backend.draws, 2);
    EXPECT_EQ(backend.presents, 2);
    EXPECT_EQ(backend.lastItems, 1u);
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 0u);
    Render().SetBackend(nullptr);
    world.Step();
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 1u);
}

}  // namespace
