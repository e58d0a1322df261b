// MeshRenderer: its world box is the mesh's local box carried through the transform.

#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

void ExpectBox(const Bounds& b, Vector3 center, Vector3 size) {
    EXPECT_NEAR(b.center.x, center.x, 1e-4f);
    EXPECT_NEAR(b.center.y, center.y, 1e-4f);
    EXPECT_NEAR(b.center.z, center.z, 1e-4f);
    EXPECT_NEAR(b.Size().x, size.x, 1e-4f);
    EXPECT_NEAR(b.Size().y, size.y, 1e-4f);
    EXPECT_NEAR(b.Size().z, size.z, 1e-4f);
}

TEST(MeshRenderer, WorldBoundsFollowPositionScaleRotationAndParent) {
    tesmora::test::TestWorld world;
    MeshRenderer& r = world.CreateWith<MeshRenderer>("Box", PrimitiveType::Cube);
    Transform& t = r.GetTransform();
    ExpectBox(r.WorldBounds(), {0, 0, 0}, {1, 1, 1});

    t.SetPosition({2, 3, 4});
    t.SetLocalScale({2, 1, 3});
    ExpectBox(r.WorldBounds(), {2, 3, 4}, {2, 1, 3});

    // 45 degrees about Y: the 2 x 3 footprint's corners spread to (2 + 3) / sqrt(2) on both X and Z.
    t.SetRotation(Quaternion::Euler(0, 45, 0));
    float spread = 5.0f / std::sqrt(2.0f);
    ExpectBox(r.WorldBounds(), {2, 3, 4}, {spread, 1, spread});

    GameObject& parent = world.Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    t.SetRotation(Quaternion::Identity());
    t.SetParent(&parent.GetTransform(), false);
    // Local placement kept, now relative to the parent at x = 10.
    ExpectBox(r.WorldBounds(), {12, 3, 4}, {2, 1, 3});
}

TEST(MeshRenderer, PrimitiveChoosesTheBox) {
    tesmora::test::TestWorld world;
    MeshRenderer& r = world.CreateWith<MeshRenderer>("Pillar", PrimitiveType::Cylinder);
    ExpectBox(r.WorldBounds(), {0, 0, 0}, {1, 2, 1});
    r.SetPrimitive(PrimitiveType::Quad);
    ExpectBox(r.WorldBounds(), {0, 0, 0}, {1, 1, 0});
}

TEST(MeshRenderer, IsVisibleFromTestsTheWorldBox) {
    tesmora::test::TestWorld world;
    Camera& cam = world.CreateWith<Camera>("Camera");
    MeshRenderer& r = world.CreateWith<MeshRenderer>("Box", PrimitiveType::Cube);
    r.GetTransform().SetPosition({0, 0, 10});
    EXPECT_TRUE(r.IsVisibleFrom(cam));
    r.GetTransform().SetPosition({0, 0, -10});
    EXPECT_FALSE(r.IsVisibleFrom(cam));
    // A big enough box reaches into view from behind the camera.
    r.GetTransform().SetLocalScale({30, 30, 30});
    EXPECT_TRUE(r.IsVisibleFrom(cam));
}

}  // namespace
