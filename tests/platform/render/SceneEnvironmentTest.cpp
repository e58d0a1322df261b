// Scene environments: the first one enabled is what every frame's draw list carries, one switched off or with its
// look disabled gives way to the next, and without any the list says so (the plain background of before).

#include "platform/render/SceneEnvironment.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

class SceneEnvironmentTest : public ::testing::Test {
protected:
    SceneEnvironmentTest() {
        GameObject& eye = world.Create("Main Camera");
        eye.SetTag(Camera::MainCameraTag);
        eye.AddComponent<Camera>();
    }
    SceneEnvironment& Make(const char* name, float fogStart) {
        SceneEnvironment& e = world.CreateWith<SceneEnvironment>(name);
        e.Settings.FogStart = fogStart;
        e.Settings.FogEnd = fogStart + 10.0f;
        return e;
    }
    DrawList List() {
        DrawList list;
        world.Engine().GetSystem<RenderWorld>().BuildDrawList(list);
        return list;
    }
    tesmora::test::TestWorld world;
};

TEST_F(SceneEnvironmentTest, TheFirstEnabledOneIsInTheListAndTheNextTakesOverWhenItGoes) {
    EXPECT_FALSE(List().Environment.Enabled) << "no environment: the camera's background as before";
    SceneEnvironment& first = Make("First", 5.0f);
    SceneEnvironment& second = Make("Second", 7.0f);
    DrawList list = List();
    ASSERT_TRUE(list.Environment.Enabled);
    EXPECT_EQ(list.Environment, first.Settings);

    first.Settings.Enabled = false;
    EXPECT_EQ(List().Environment, second.Settings) << "a look switched off gives way";
    first.Settings.Enabled = true;
    first.SetEnabled(false);
    EXPECT_EQ(List().Environment, second.Settings) << "a component switched off gives way";
    second.GetGameObject().SetActive(false);
    EXPECT_FALSE(List().Environment.Enabled);
    first.SetEnabled(true);
    EXPECT_EQ(List().Environment, first.Settings);
}

TEST_F(SceneEnvironmentTest, TheListCarriesTheGameTimeForSurfacesThatMoveByThemselves) {
    world.Step(30);
    const float earlier = List().Time;
    world.Step(30);
    EXPECT_GT(List().Time, earlier + 0.4f);
}

}  // namespace
