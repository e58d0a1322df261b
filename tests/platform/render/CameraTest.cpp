// Camera: projection conventions (left-handed, +Z forward, screen origin bottom-left), the view-volume test,
// world/screen conversions and the choice of the main camera.

#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-3f) {
    // A NaN in either vector makes this comparison false, so it is reported as a failure rather
    // than passing unnoticed.
    if ((a - b).Magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Screen is static state shared by all tests. Resetting it before and after each one gives the
// 1280 x 720 that the pixel values below are worked out for, and keeps a changed resolution from
// leaking out.
class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() { Screen::Reset(); }
    ~CameraFixture() override { Screen::Reset(); }

    // The camera goes into the scene that is active at the time of the call, which the main-camera
    // test depends on. The world owns it; the reference is valid while the object lives.
    Camera& MakeCamera(std::string name = "Camera") {
        Camera& c = world.CreateWith<Camera>(std::move(name));
        return c;
    }

    tesmora::test::TestWorld world;
};

// One row of the visibility table. size is the full extent, so a box reaches half of it to either
// side of center; what names the row when it fails.
struct VisibilityCase {
    const char* what;
    Vector3 center;
    Vector3 size;
    bool visible;
};

// Camera at the origin looking along +Z, 90 degrees vertical and aspect 1: the side planes are x = ±z and
// y = ±z, so the visible volume is easy to reason about by hand.
TEST_F(CameraFixture, VisibilityOfBoxesAroundTheViewVolume) {
    Camera& cam = MakeCamera();
    cam.FieldOfView = 90.0f;
    cam.SetAspect(1.0f);
    cam.NearClipPlane = 1.0f;
    cam.FarClipPlane = 100.0f;
    // Boxes that cross or just touch a plane count as visible. The enclosing box has all its
    // corners outside the volume, so testing corners alone would wrongly reject it, and the flat
    // one shows that zero thickness is allowed.
    const VisibilityCase cases[] = {
        {"in front", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, 150}, {1, 1, 1}, false},
        {"straddling the far plane", {0, 0, 100}, {1, 1, 1}, true},
        {"between the eye and the near plane", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, false},
        {"straddling the near plane", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, true},
        {"right of the right plane", {11.2f, 0, 10}, {1, 1, 1}, false},  // x >= 10.7 where z <= 10.5
        {"touching the right plane", {11, 0, 10}, {1, 1, 1}, true},       // corner (10.5, 10.5) on x = z
        {"overlapping the right plane", {10.4f, 0, 10}, {1, 1, 1}, true},
        {"above the top plane", {0, 20, 10}, {1, 1, 1}, false},
        {"below the bottom plane", {0, -20, 10}, {1, 1, 1}, false},
        {"enclosing the camera", {0, 0, 0}, {50, 50, 50}, true},
        {"flat box in front", {0, 0, 10}, {4, 4, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cam.IsVisible(Bounds::FromCenterSize(c.center, c.size)), c.visible) << c.what;
}

TEST_F(CameraFixture, VisibilityFollowsTheCameraTransform) {
    Camera& cam = MakeCamera();
    // The box spans 9.5 to 10.5 in x but only -0.5 to 0.5 in z, far to the side of a camera
    // looking along +Z.
    Bounds box = Bounds::FromCenterSize({10, 0, 0}, Vector3::One());
    EXPECT_FALSE(cam.IsVisible(box));
    // +90 degrees about Y turns forward (+Z) into +X: the box on +X comes into view.
    cam.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(cam.IsVisible(box));
    // Still facing +X, the camera is now past the box, which ends up 10 units behind it.
    cam.GetTransform().SetPosition({20, 0, 0});
    EXPECT_FALSE(cam.IsVisible(box));
}

// The half-height is 2 and the half-width 2 * 2 = 4. The first box ends at 3.95 and is inside, the
// second starts at 4.15 and the third at 2.15 in y, so both are outside. Depth does not widen the
// view.
TEST_F(CameraFixture, OrthographicVisibilityIsABox) {
    Camera& cam = MakeCamera();
    cam.Orthographic = true;
    cam.OrthographicSize = 2.0f;   // 4 units tall
    cam.SetAspect(2.0f);           // 8 units wide
    cam.NearClipPlane = 0.1f;
    cam.FarClipPlane = 50.0f;
    EXPECT_TRUE(cam.IsVisible(Bounds::FromCenterSize({3.9f, 0, 40}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(cam.IsVisible(Bounds::FromCenterSize({4.2f, 0, 40}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(cam.IsVisible(Bounds::FromCenterSize({0, 2.2f, 1}, {0.1f, 0.1f, 0.1f})));
}

TEST_F(CameraFixture, ScreenOriginIsBottomLeftWithYUp) {
    Camera& cam = MakeCamera();
    cam.FieldOfView = 90.0f;   // tan(45°) = 1: at depth d the view is 2d tall and 2d * aspect wide
    // The aspect matches the default screen, so the points below land on whole pixels: the axis at
    // the centre, the corners of the view at the corners of the screen.
    const float aspect = 1280.0f / 720.0f, d = 5.0f;
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, d}), {640, 360, d}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({d * aspect, d, d}), {1280, 720, d}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({-d * aspect, -d, d}), {0, 0, d}));
    // Halfway from the axis to the right edge is 0.5 + 0.5 * 0.5 = 0.75 in viewport units.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({d * aspect * 0.5f, 0, d}), {0.75f, 0.5f, d}));
}

// A screen point carries its depth in z, which is what lets the inverse return one world point
// instead of a line. The tilted, moved camera makes errors in the order of rotation and
// translation show up.
TEST_F(CameraFixture, WorldScreenRoundTrip) {
    Screen::SetResolution(1920, 1080);
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera(ortho ? "Ortho" : "Persp");
        cam.Orthographic = ortho;
        cam.GetTransform().SetPosition({3, 2, -10});
        cam.GetTransform().SetRotation(Quaternion::Euler(10, 30, 0));
        // All four points are ahead of the camera, where the perspective division is well defined.
        const Vector3 points[] = {{3, 2, 0}, {-4, 1, 7}, {10, -3, 25}, {0, 8, 2}};
        for (Vector3 p : points) {
            Vector3 screen = cam.WorldToScreenPoint(p);
            EXPECT_TRUE(Near(cam.ScreenToWorldPoint(screen), p)) << (ortho ? "ortho" : "perspective");
            Vector3 viewport = cam.WorldToViewportPoint(p);
            EXPECT_TRUE(Near(cam.ViewportToWorldPoint(viewport), p));
            // z is the distance along the camera's forward in both projections.
            EXPECT_NEAR(screen.z, Vector3::Dot(p - cam.GetTransform().Position(), cam.GetTransform().Forward()), 1e-3f);
        }
    }
}

TEST_F(CameraFixture, OrthographicEdgeIsSizeTimesAspect) {
    Camera& cam = MakeCamera();
    cam.Orthographic = true;
    cam.OrthographicSize = 5.0f;
    cam.SetAspect(2.0f);
    // The edge lies at 5 * 2 = 10 units sideways and 5 up. The depths 3 and 30 differ on purpose:
    // without perspective both map to the edges, and z passes through unchanged.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({10, 5, 3}), {1, 1, 3}));
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({-10, -5, 30}), {0, 0, 30}));
}

TEST_F(CameraFixture, ScreenPointToRayPassesThroughTheProjectedPoint) {
    Camera& cam = MakeCamera();
    cam.GetTransform().SetPosition({1, 5, -3});
    cam.GetTransform().SetRotation(Quaternion::Euler(20, -40, 0));
    // Pixel (640, 360) is the middle of the default screen, so its ray runs along the camera's
    // forward.
    Ray centre = cam.ScreenPointToRay({640, 360, 0});
    EXPECT_TRUE(Near(centre.Direction, cam.GetTransform().Forward(), 1e-4f));
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(Vector3::Dot(centre.Origin - cam.GetTransform().Position(), cam.GetTransform().Forward()),
                cam.NearClipPlane, 1e-4f);

    Vector3 target{-6, 2, 9};
    Vector3 screen = cam.WorldToScreenPoint(target);
    Ray ray = cam.ScreenPointToRay(screen);
    Vector3 toTarget = target - ray.Origin;
    // The target lies on the ray: the part of toTarget off the ray's direction vanishes.
    EXPECT_NEAR((toTarget - ray.Direction * Vector3::Dot(toTarget, ray.Direction)).Magnitude(), 0.0f, 1e-3f);

    cam.Orthographic = true;
    // Even a corner pixel gives a ray parallel to forward here; under perspective it would lean
    // outwards. What varies from pixel to pixel is the origin.
    Ray ortho = cam.ScreenPointToRay({0, 0, 0});
    EXPECT_TRUE(Near(ortho.Direction, cam.GetTransform().Forward(), 1e-4f));
}

TEST_F(CameraFixture, AspectFollowsTheScreenUntilSet) {
    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1280.0f / 720.0f);
    Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
    cam.SetAspect(2.0f);
    Screen::SetResolution(300, 100);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    {
        LogCapture log;
        // A negative aspect is refused with a warning, and the 2.0 set before stays.
        cam.SetAspect(-1.0f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    // The aspect follows the current screen again, 300 / 100 = 3, not the size it had when the
    // aspect was fixed.
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 3.0f);
}

TEST_F(CameraFixture, UnusableProjectionWarnsOnceAndStillCulls) {
    Camera& cam = MakeCamera("Broken");
    cam.NearClipPlane = 0.0f;
    cam.FarClipPlane = -5.0f;
    LogCapture log;
    // Near becomes 0.01 and far 1000.01: a box ahead is still seen, one behind is not.
    EXPECT_TRUE(cam.IsVisible(Bounds::FromCenterSize({0, 0, 10}, Vector3::One())));
    EXPECT_FALSE(cam.IsVisible(Bounds::FromCenterSize({0, 0, -10}, Vector3::One())));
    // Two visibility checks with the same bad settings give one warning, so a camera culling many
    // boxes does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The message shows the values as they were set, not the replacements used for culling.
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Camera on \"Broken\": field of view 60.000000, size 5.000000, "
                                                     "near 0.000000, far -5.000000 cannot project"));
}

TEST_F(CameraFixture, ScreenRefusesEmptySizes) {
    LogCapture log;
    // One bad dimension rejects the whole call: the height stays 720 although 100 would be usable
    // by itself.
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-5.0f);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// The candidates are set up so that one rule at a time decides: scene order, tag, enabled
// component, active object. The choice must follow changes immediately, as no frame is stepped
// between them.
TEST_F(CameraFixture, MainCameraIsTheFirstEnabledTaggedOneInSceneOrder) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Engine& e = world.Engine();
    int first = e.ActiveScene();
    int second = e.CreateScene("Second");

    // Created first, but in the later scene: scene order wins over creation order.
    e.SetActiveScene(second);
    Camera& later = MakeCamera("Later scene");
    later.GetGameObject().SetTag("MainCamera");
    e.SetActiveScene(first);
    // Untagged is enabled and comes first in the first scene, so choosing by order alone would
    // pick it.
    Camera& untagged = MakeCamera("Untagged");
    Camera& disabled = MakeCamera("Disabled");
    disabled.GetGameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    Camera& main = MakeCamera("Main");
    main.GetGameObject().SetTag("MainCamera");
    (void)untagged;

    EXPECT_EQ(Camera::Main(), &main);
    // This deactivates the whole object while its camera component stays enabled. With Disabled
    // still off, the first scene has no candidate left and the later scene supplies one.
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &later);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &disabled);
    // A destroyed object stops being a candidate at once.
    GameObject::Destroy(disabled.GetGameObject());
    EXPECT_EQ(Camera::Main(), &later);
}

}  // namespace
