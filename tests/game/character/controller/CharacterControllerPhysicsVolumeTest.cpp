#include "game/character/controller/CharacterControllerPhysicsVolume.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using GameEngine::CharacterControllerPhysicsVolume;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;

class PhysicsVolumeTest : public ::testing::Test {
protected:
    CharacterControllerPhysicsVolume& Volume(Vector3 center, Vector3 size, float gravity) {
        platform::GameObject& o = Scene.Create("Volume");
        o.SetLayer(CharacterScene::Layer("Triggers"));
        o.GetTransform().SetPosition(center);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize(size);
        auto& v = o.AddComponent<CharacterControllerPhysicsVolume>();
        v.ControllerParameters.Gravity = gravity;
        return v;
    }
    // A character without a walking ability, so nothing but the volume touches its speed.
    CharacterParts Faller(Vector3 feet) {
        return Scene.MakeCharacter(feet, GameEngine::Character::CharacterTypes::Player, {}, false);
    }
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Scene.Step();
        return done();
    }

    CharacterScene Scene;
};

TEST_F(PhysicsVolumeTest, MultiplyingByOneZeroOneKeepsTheHorizontalSpeedAndStopsTheFall) {
    CharacterControllerPhysicsVolume& v = Volume({0, 2, 0}, {40, 4, 40}, -10.0f);
    v.MultiplyForcesOnEntry = true;
    v.ForceMultiplierOnEntry = {1, 0, 1};
    CharacterParts c = Faller({0, 10, 0});
    Scene.Step();
    c.Controller->SetForce({2, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return c.Controller->Parameters().Gravity == -10.0f; }));
    // The entry zeroed the fall before this frame's gravity step, which then used the volume's -10.
    EXPECT_NEAR(c.Controller->Speed().x, 2.0f, 1e-4f);
    EXPECT_NEAR(c.Controller->Speed().y, -10.0f * CharacterScene::Dt, 1e-4f);
}

TEST_F(PhysicsVolumeTest, ResettingOnEntryStopsTheCharacter) {
    CharacterControllerPhysicsVolume& v = Volume({0, 2, 0}, {40, 4, 40}, -10.0f);
    v.ResetForcesOnEntry = true;
    v.MultiplyForcesOnEntry = true;
    v.ForceMultiplierOnEntry = {3, 3, 3};  // after the reset there is nothing left to scale
    CharacterParts c = Faller({0, 10, 0});
    Scene.Step();
    c.Controller->SetForce({2, 0, 1});
    ASSERT_TRUE(StepUntil([&] { return c.Controller->Parameters().Gravity == -10.0f; }));
    EXPECT_EQ(c.Controller->Speed().x, 0.0f);
    EXPECT_EQ(c.Controller->Speed().z, 0.0f);
    EXPECT_NEAR(c.Controller->Speed().y, -10.0f * CharacterScene::Dt, 1e-4f);
}

TEST_F(PhysicsVolumeTest, LeavingANestedVolumeReturnsToTheDefaultParameters) {
    // An outer volume from y 0 to 10 and an inner one from 4 to 6: falling from 12 enters both, leaves the
    // inner while still inside the outer; volumes do not stack, so the defaults apply from there on.
    Volume({0, 5, 0}, {40, 10, 40}, -20.0f);
    Volume({0, 5, 0}, {40, 2, 40}, -5.0f);
    CharacterParts c = Faller({0, 12, 0});
    EXPECT_EQ(c.Controller->Parameters().Gravity, -30.0f);
    ASSERT_TRUE(StepUntil([&] { return c.Controller->Parameters().Gravity == -20.0f; }));
    ASSERT_TRUE(StepUntil([&] { return c.Controller->Parameters().Gravity == -5.0f; }));
    ASSERT_TRUE(StepUntil([&] { return c.Controller->Parameters().Gravity != -5.0f; }));
    EXPECT_EQ(c.Controller->Parameters().Gravity, -30.0f);
    EXPECT_GT(c.Feet(), 0.0f);  // still inside the outer volume
    EXPECT_LT(c.Object->GetTransform().Position().y + 2.0f, 4.0f + 0.5f);
}

}  // namespace
