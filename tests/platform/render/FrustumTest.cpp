// Frustum: planes taken from a world-to-clip matrix point inwards and bound exactly the clip volume.

#include "platform/render/Frustum.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Frustum, OrthographicPlanesAreTheBoxFaces) {
    // x in -2..2, y in -1..1, z in 1..9.
    Frustum f = Frustum::FromMatrix(Matrix4x4::Orthographic(-2, 2, -1, 1, 1, 9));
    EXPECT_NEAR(f.GetPlane(Frustum::Left).SignedDistance({0, 0, 5}), 2.0f, 1e-5f);
    EXPECT_NEAR(f.GetPlane(Frustum::Top).SignedDistance({0, 0, 5}), 1.0f, 1e-5f);
    EXPECT_NEAR(f.GetPlane(Frustum::Near).SignedDistance({0, 0, 5}), 4.0f, 1e-5f);
    EXPECT_NEAR(f.GetPlane(Frustum::Far).SignedDistance({0, 0, 5}), 4.0f, 1e-5f);
    EXPECT_TRUE(f.Contains({2, 1, 9}));   // corners are inside: the volume is closed
    EXPECT_FALSE(f.Contains({2.01f, 0, 5}));
    EXPECT_FALSE(f.Contains({0, 0, 0.99f}));
}

TEST(Frustum, BoxTestIsClosedAndConservative) {
    Frustum f = Frustum::FromMatrix(Matrix4x4::Orthographic(-1, 1, -1, 1, 0, 10));
    EXPECT_TRUE(f.Intersects(Bounds::FromMinMax({1, 0, 0}, {2, 1, 1})));          // touches the right face
    EXPECT_FALSE(f.Intersects(Bounds::FromMinMax({1.01f, 0, 0}, {2, 1, 1})));
    EXPECT_TRUE(f.Intersects(Bounds::FromCenterSize({0, 0, 5}, {100, 100, 100})));  // encloses the volume
    EXPECT_FALSE(f.Intersects(Bounds::FromCenterSize({0, 0, -5}, {1, 1, 1})));
}

TEST(Frustum, PerspectivePlanesWidenWithDepth) {
    // 90 degrees, aspect 1: the side planes are x = ±z.
    Frustum f = Frustum::FromMatrix(Matrix4x4::Perspective(90, 1, 1, 100));
    EXPECT_TRUE(f.Contains({9.9f, 0, 10}));
    EXPECT_FALSE(f.Contains({10.1f, 0, 10}));
    EXPECT_TRUE(f.Contains({49, -49, 50}));
    EXPECT_FALSE(f.Contains({0, 0, 0.5f}));
    EXPECT_FALSE(f.Contains({0, 0, 101}));
}

}  // namespace
