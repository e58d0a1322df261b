// The menu fit: the background's right edge lands on the right edge of the view at the menu's distance; a menu
// whose test points fall outside the view stays where it was.

#include <gtest/gtest.h>

#include "game/camera/CameraFitMenu.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CameraFitMenu;
using platform::Vector3;
using tesmora::test::TestWorld;

struct MenuScene {
    platform::Camera* Camera = nullptr;
    platform::GameObject* Menu = nullptr;
    platform::MeshRenderer* Background = nullptr;
};

// Camera 10 units behind the origin looking along +z; the menu at the origin, its background `width` wide.
MenuScene Make(TestWorld& world, float width) {
    MenuScene s;
    platform::Engine::CreationBatch batch(world.Engine());
    platform::GameObject& view = world.Create("Menu Camera");
    view.GetTransform().SetPosition({0, 0, -10});
    s.Camera = &view.AddComponent<platform::Camera>();
    s.Camera->SetAspect(16.0f / 9.0f);
    s.Menu = &world.Create("Menu");
    platform::GameObject& background = world.Create("Background");
    background.GetTransform().SetParent(&s.Menu->GetTransform(), false);
    background.GetTransform().SetLocalScale({width, 1, 0.1f});
    s.Background = &background.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube);
    auto& fit = view.AddComponent<CameraFitMenu>();
    fit.MenuContainer = s.Menu;
    fit.MenuBackgroundToCheck = s.Background;
    return s;
}

TEST(CameraFitMenu, TheBackgroundsRightEdgeMeetsTheRightEdgeOfTheView) {
    TestWorld world;
    MenuScene s = Make(world, 3.0f);
    world.Step();
    const Vector3 at = s.Menu->GetTransform().Position();
    EXPECT_GT(at.x, 0.0f);
    const Vector3 rightEdge = s.Camera->WorldToViewportPoint(at + Vector3{1.5f, 0, 0});
    EXPECT_NEAR(rightEdge.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
}

TEST(CameraFitMenu, AMenuWiderThanTheViewStays) {
    TestWorld world;
    MenuScene s = Make(world, 60.0f);
    world.Step();
    EXPECT_EQ(s.Menu->GetTransform().Position(), Vector3::Zero());
}

}  // namespace
