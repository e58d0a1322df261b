// RenderWorld: registration of live members and the frame's draw list: what the main camera sees, in order.

#include "platform/render/RenderWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Random.h"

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

// Each test places objects in a small world, steps it, and reads back the draw list that
// RenderWorld made for that frame. Stepping is what carries a change into the list: renderers
// register and leave at once, but visibility, order, tints and depths are seen in LastDrawList
// only after the next Step. The fixture supplies the tagged camera that the list is built for.
// Some tests also follow the list on to a backend, or compare it with one built from scratch by
// BuildDrawList.
class RenderWorldFixture : public ::testing::Test {
protected:
    RenderWorldFixture() : camera(world.CreateWith<Camera>("Main Camera")) {
        // Screen state is static and the camera's view depends on the screen's shape, so a size
        // left by another test could change what gets culled.
        Screen::Reset();
        // The tag is what makes this the main camera; a test below removes it and nothing is
        // drawn.
        camera.GetGameObject().SetTag("MainCamera");
    }

    // Adds a cube and returns its renderer, so that a test can go on to disable, move or recolour
    // it. Without a material the renderer is given null.
    MeshRenderer& Box(std::string name, Vector3 at, MaterialPtr material = nullptr) {
        MeshRenderer& r = world.CreateWith<MeshRenderer>(std::move(name), PrimitiveType::Cube, std::move(material));
        r.GetTransform().SetPosition(at);
        return r;
    }
    RenderWorld& Render() { return world.Engine().GetSystem<RenderWorld>(); }

    // Must stay above camera: members are initialised in declaration order, and the camera is
    // created inside this world.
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
    // Clears bit 5 and leaves the others set, so only the box on layer 5 is hidden from this
    // camera.
    camera.CullingMask = ~(1u << 5);
    world.CreateWith<SpriteRenderer>("Sprite").GetTransform().SetPosition({1, 0, 8});
    LineRenderer& line = world.CreateWith<LineRenderer>("Line");
    // Both lines keep their object where it was created; only their points differ. This one
    // crosses the view at z = 6, the other lies behind the camera at z = -6.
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
    // Of the eight renderers three are drawn: "Front", the sprite and the first line. Two are not
    // registered, and three are registered but left out: "Behind", "Other layer" and the offscreen
    // line.
    EXPECT_EQ(Render().DrawnRendererCount(), 3);
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 1u);
    EXPECT_EQ(Render().NullBackend().LastFrame().Items.size(), 3u);

    // Eight renderers exist; the disabled one and the one on the inactive object are not registered.
    EXPECT_EQ(Render().Renderers().size(), 6u);
}

TEST_F(RenderWorldFixture, WithoutMainCameraNothingIsDrawn) {
    Box("Front", {0, 0, 10});
    // The box stands in plain view, so an empty list can only come from the missing tag.
    camera.GetGameObject().SetTag("Untagged");
    world.Step();
    EXPECT_FALSE(Render().LastDrawList().HasCamera);
    EXPECT_TRUE(Render().LastDrawList().Items.empty());
    // The frame is counted even though nothing was drawn.
    EXPECT_EQ(Render().Summary(), "frame 1, no main camera: nothing drawn");
}

TEST_F(RenderWorldFixture, RenderersLeaveWhenDestroyedOrDisabled) {
    MeshRenderer& a = Box("A", {0, 0, 10});
    MeshRenderer& b = Box("B", {0, 0, 12});
    // No Step has run yet: a renderer is registered as soon as it is created.
    EXPECT_EQ(Render().Renderers().size(), 2u);
    GameObject::Destroy(a.GetGameObject());
    b.SetEnabled(false);
    // Again without a Step: destroying the object and disabling the component both take effect on
    // the registry at once.
    EXPECT_TRUE(Render().Renderers().empty());
    b.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Render().LastDrawList().Items.size(), 1u);
}

TEST_F(RenderWorldFixture, ItemsCarryEachRenderersOwnMaterial) {
    auto shared = Material::Create("Paint");
    MeshRenderer& a = Box("A", {-1, 0, 10}, shared);
    Box("B", {1, 0, 10}, shared);
    // GetMaterial gives A a material of its own, so the red does not reach B, which was built from
    // the same shared one. Editing shared itself would be a different case.
    a.GetMaterial()->SetMainColor(Color::Red());
    world.Step();
    const auto& items = Render().LastDrawList().Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ObjectName(), "A");
    EXPECT_EQ(items[0].Tint, Color::Red());
    EXPECT_EQ(items[1].Tint, Color::White());
    EXPECT_EQ(items[0].World.MultiplyPoint3x4(Vector3::Zero()), Vector3(-1, 0, 10));
}

// The boxes are created in exactly the reverse of the expected order, so a list left in creation
// order would fail.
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
        // The settings are assigned while the batch is open, so the system is fully configured
        // when the batch closes at the end of the block, ahead of the first Step.
        Engine::CreationBatch batch(world.Engine());
        ParticleSystem& ps = world.CreateWith<ParticleSystem>("Sparks");
        // With no steady rate, the burst of 4 at time 0 is the only source of particles, which
        // makes the count exact. Zero speed keeps them near z = 10, inside the view.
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
    // The system is one item carrying its four particles.
    EXPECT_EQ(list.CountOf(DrawItemKind::Particle), 1);
    EXPECT_EQ(list.ParticlesDrawn(), 4);
    EXPECT_EQ(list.Particles.size(), 4u);
    // A particle system adds an item to the list but does not count as a drawn renderer.
    EXPECT_EQ(Render().DrawnRendererCount(), 0);
    ASSERT_EQ(list.Lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.Lights[0].Intensity, 0.8f);
    EXPECT_TRUE(list.DepthOfField.Enabled);
    EXPECT_FLOAT_EQ(list.DepthOfField.FocalLength, 30.0f);
    EXPECT_EQ(Render().Summary(),
              "frame 1, camera \"Main Camera\": 1 items (0 mesh, 0 sprite, 0 line, 1 particle), 4 particles, 1 light, "
              "depth of field on");

    // The profile is edited in place and the volume is not told; the next frame has to pick up the
    // new value by itself.
    volume.GetProfile().DepthOfField.Enabled = false;
    world.Step();
    EXPECT_FALSE(Render().LastDrawList().DepthOfField.Enabled);
}

TEST_F(RenderWorldFixture, FramesGoToTheChosenBackend) {
    // Counts the calls and keeps only the item count of the latest frame, since the list belongs
    // to RenderWorld.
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
    // The chosen backend replaces the null one: the two frames above did not reach it.
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 0u);
    // Null means going back to the built-in null backend. It also drops the pointer to the local
    // backend object, which ends with this test body while the world lives on in the fixture.
    Render().SetBackend(nullptr);
    world.Step();
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 1u);
}

}  // namespace

namespace {

// The kept list against one built from scratch: every item the same, in the same order.
void ExpectSameItems(const DrawList& kept, const DrawList& fresh) {
    // The lists are indexed together below, so unequal sizes must stop here. An ASSERT in a helper
    // leaves only the helper; the caller has to check for failure itself.
    ASSERT_EQ(kept.Items.size(), fresh.Items.size());
    for (size_t i = 0; i < kept.Items.size(); ++i) {
        const DrawItem& a = kept.Items[i];
        const DrawItem& b = fresh.Items[i];
        EXPECT_EQ(a.ObjectName(), b.ObjectName()) << "item " << i;
        EXPECT_EQ(a.Kind, b.Kind) << "item " << i;
        EXPECT_EQ(a.World, b.World) << "item " << i;
        EXPECT_EQ(a.Tint, b.Tint) << "item " << i;
        EXPECT_EQ(a.RenderQueue, b.RenderQueue) << "item " << i;
        // Compared with a small rounding tolerance, because a kept depth and a fresh one may be
        // computed along different paths.
        EXPECT_FLOAT_EQ(a.ViewDepth, b.ViewDepth) << "item " << i;
    }
    // Lines are compared by number only; their contents are not checked here.
    EXPECT_EQ(kept.Lines.size(), fresh.Lines.size());
}

TEST_F(RenderWorldFixture, KeptListEqualsAFreshBuildWhileThingsMoveChangeAndLeave) {
    // A fixed seed makes the same boxes and changes come up on each run, so a failing frame can be
    // reproduced.
    Random rng(5);
    auto glass = Material::Create("Glass");
    glass->SetBlendMode(BlendMode::Fade);
    std::vector<MeshRenderer*> boxes;
    // Every third box, 14 of the 40, shares one blended material; the rest get an opaque one each.
    // The list thus mixes both sorting rules from the start.
    for (int i = 0; i < 40; ++i)
        boxes.push_back(&Box("Box " + std::to_string(i), {rng.Range(-8.0f, 8.0f), rng.Range(-4.0f, 4.0f),
                                                          rng.Range(-5.0f, 30.0f)},
                             i % 3 == 0 ? glass : Material::Create("Paint")));
    world.CreateWith<SpriteRenderer>("Sprite").GetTransform().SetPosition({1, 0, 8});
    world.CreateWith<LineRenderer>("Line").SetPositions({{-1, 0, 6}, {1, 0, 6}});
    // One list is reused for all frames, so BuildDrawList has to replace what the previous frame
    // left in it.
    DrawList fresh;
    for (int frame = 0; frame < 60; ++frame) {
        // Each frame something else changes: a box moves, a colour changes, one turns to glass, the camera turns,
        // one leaves, or the camera pans a little.
        MeshRenderer& some = *boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
        // Over 60 frames each case comes up ten times.
        switch (frame % 6) {
            case 0: some.GetTransform().SetPosition({rng.Range(-8.0f, 8.0f), 0, rng.Range(-5.0f, 30.0f)}); break;
            // Through GetMaterial, so a box that shares the glass is recoloured alone.
            case 1: some.GetMaterial()->SetMainColor(Color(rng.Range(0.0f, 1.0f), 0.5f, 0.5f)); break;
            case 2: some.SetSharedMaterial(glass); break;
            case 3: camera.GetTransform().SetRotation(Quaternion::Euler(0, rng.Range(-30.0f, 30.0f), 0)); break;
            case 4:
                if (boxes.size() > 10) {
                    // The pointer leaves boxes in the same step, so a later frame cannot pick the
                    // destroyed renderer. Ten removals bring the 40 boxes down to 30.
                    GameObject::Destroy(some.GetGameObject());
                    boxes.erase(std::find(boxes.begin(), boxes.end(), &some));
                }
                break;
            default:  // a small pan: mostly the same items as before, at new depths
                camera.GetTransform().SetPosition(camera.GetTransform().Position() + Vector3{0.05f, 0, 0.1f});
                break;
        }
        world.Step();
        // Built after the Step with nothing changed in between, so both lists describe the same
        // moment.
        Render().BuildDrawList(fresh);
        ExpectSameItems(Render().LastDrawList(), fresh);
        // Ends the run at the first frame that differs; otherwise one stale item could repeat its
        // failure in each later frame.
        if (HasFailure()) FAIL() << "frame " << frame;
    }
    // Two empty lists would compare equal, so the scene must still show a fair number of items at
    // the end.
    EXPECT_GT(Render().LastDrawList().Items.size(), 5u);
}

TEST_F(RenderWorldFixture, CulledItemsAreThoseOutsideTheView) {
    // The camera at the origin looks along +z with a 60 degree vertical field: at depth 10 the view reaches 5.8 up
    // and more across (the screen is wider than tall), so x = -3 is inside and x = 30 outside; behind the camera
    // and past the far plane nothing is seen.
    Box("Ahead", {0, 0, 10});
    Box("Slightly left", {-3, 0, 10});
    Box("Far right", {30, 0, 10});
    Box("Behind", {0, 0, -10});
    // Placed relative to the camera's own far plane, so the box stays beyond it if the default
    // distance changes.
    Box("Beyond the far plane", {0, 0, camera.FarClipPlane + 10});
    world.Step();
    // The views borrow the names without copying them, and no Step runs before they are last used.
    std::vector<std::string_view> names;
    for (const DrawItem& item : Render().LastDrawList().Items) names.push_back(item.ObjectName());
    EXPECT_EQ(names, (std::vector<std::string_view>{"Ahead", "Slightly left"}));
    // Checks the list against a second source: for each registered renderer, being drawn must
    // agree with what IsVisibleFrom says.
    for (Renderer* r : Render().Renderers()) {
        const bool drawn = std::find(names.begin(), names.end(), r->GetGameObject().Name()) != names.end();
        EXPECT_EQ(drawn, r->IsVisibleFrom(camera)) << r->GetGameObject().Name();
    }
}

TEST_F(RenderWorldFixture, AMovedRendererIsDrawnWhereItIsNow) {
    MeshRenderer& box = Box("Box", {0, 0, 10});
    world.Step(3);  // the item is kept from now on
    box.GetTransform().SetPosition({2, 1, 12});
    world.Step();
    ASSERT_EQ(Render().LastDrawList().Items.size(), 1u);
    const DrawItem& item = Render().LastDrawList().Items[0];
    EXPECT_EQ(item.World.MultiplyPoint3x4(Vector3::Zero()), Vector3(2, 1, 12));
    // Depth is measured along the camera's forward axis, not as a straight distance: for (2, 1,
    // 12) that is 12, while the distance would be about 12.2.
    EXPECT_FLOAT_EQ(item.ViewDepth, 12.0f);
    // Moved out of the view it leaves the list; back in, it returns.
    box.GetTransform().SetPosition({0, 0, -12});
    world.Step();
    // The renderer stays enabled and registered throughout; only the list drops it, and moving it
    // back is enough to return it.
    EXPECT_TRUE(Render().LastDrawList().Items.empty());
    box.GetTransform().SetPosition({0, 0, 5});
    world.Step();
    ASSERT_EQ(Render().LastDrawList().Items.size(), 1u);
    EXPECT_EQ(Render().LastDrawList().Items[0].World.MultiplyPoint3x4(Vector3::Zero()), Vector3(0, 0, 5));
}

TEST_F(RenderWorldFixture, ANullBackendThatDoesNotRecordGetsNoList) {
    Box("Front", {0, 0, 10});
    // Without recording the null backend has no use for a list, so the frame skips building one
    // although the box is in view.
    Render().NullBackend().SetRecording(false);
    world.Step(2);
    EXPECT_TRUE(Render().LastDrawList().Items.empty()) << "nothing was built";
    EXPECT_EQ(Render().NullBackend().FramesDrawn(), 0u);
    EXPECT_EQ(Render().NullBackend().FramesPresented(), 2u) << "frames still end";
    Render().NullBackend().SetRecording(true);
    world.Step();
    // Turning recording back on takes effect with the next frame, and the box needs no new
    // registration.
    EXPECT_EQ(Render().NullBackend().LastFrame().Items.size(), 1u);
}

}  // namespace
