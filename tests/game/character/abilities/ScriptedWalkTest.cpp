// A headless run of the character test scene with a scripted player: it walks, climbs the 20° ramp, is
// blocked by the 45° one, falls off a ledge and lands, rides a moving platform, and goes up through a one-way
// platform to stand on it. The script drives the walking ability with SetMove and the controller with one
// upward force, as levels without an input manager do.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/GameTypes.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/MovingPlatform.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterControllerAbility;
using GameEngine::CharacterMovement;
using GameEngine::MovingPlatform;
using platform::GameObject;
using platform::Vector3;
using Movement = GameEngine::CharacterStates::MovementStates;

// The scene's measures (content/scenes/CharacterTest.scene.json).
constexpr float RayOffset = 0.05f;
constexpr float RampEndX = 10.0f;                  // the 20° ramp rises from x = 2 to x = 10
const float PlateauTop = 8.0f * std::tan(20.0f * 3.14159265f / 180.0f);  // 2.9118, its height there
constexpr float SteepRampFootX = 14.0f;            // the 45° ramp starts on the plateau here
constexpr float PlateauEdgeZ = -2.0f;              // the plateau's side towards the platforms
constexpr float OneWayTop = 3.0f;                  // the one-way platform spans y 2.5 .. 3

class ScriptedWalk : public ::testing::Test {
protected:
    tesmora::test::ShippedContent _content;

    // Steps until `done` holds, at most `limit` frames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            World.Step();
        }
        return done();
    }

    Vector3 Position() const { return Player->GetTransform().Position(); }
    float Feet() const { return Controller->ColliderBottomPosition().y; }
    bool Grounded() const { return Controller->State().IsCollidingBelow; }

    tesmora::test::TestWorld World;
    GameObject* Player = nullptr;
    CharacterControllerAbility* Controller = nullptr;
    CharacterMovement* Walk = nullptr;
    Character* Body = nullptr;

private:
};

TEST_F(ScriptedWalk, ThePlayerCrossesTheTestScene) {
    platform::LogCapture log;
    ASSERT_TRUE(platform::SceneManager::LoadScene("CharacterTest"));
    World.Step();
    Player = GameObject::FindWithTag("Player");
    ASSERT_NE(Player, nullptr);
    Controller = Player->GetComponent<CharacterControllerAbility>();
    Walk = Player->GetComponent<CharacterMovement>();
    Body = Player->GetComponent<Character>();
    ASSERT_TRUE(Controller && Walk && Body);
    World.Step(30);
    ASSERT_TRUE(Grounded());
    EXPECT_NEAR(Feet(), RayOffset, 1e-3f);

    // 1. Walk along the floor at the level's walking speed (3 units/s).
    Walk->SetMove({1, 0, 0});
    World.Step(30);
    EXPECT_EQ(Body->MovementState->CurrentState(), Movement::Walking);
    EXPECT_NEAR(Controller->Speed().x, 3.0f, 0.05f);
    EXPECT_NEAR(Feet(), RayOffset, 1e-3f);

    // 2. Climb the 20° ramp onto the plateau, staying on the ground all the way up.
    int airborne = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!Grounded()) ++airborne;
            return Position().x > RampEndX + 1.0f;
        },
        600));
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(Feet(), PlateauTop + RayOffset, 2e-3f);

    // 3. The 45° ramp is steeper than the 30° limit: it stops the walk like a wall.
    World.Step(120);
    EXPECT_TRUE(Controller->State().IsCollidingRight);
    EXPECT_LT(Position().x + 0.5f, SteepRampFootX + 0.1f);
    EXPECT_GT(Position().x + 0.5f, SteepRampFootX - 0.2f);
    EXPECT_NEAR(Controller->Speed().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Feet(), PlateauTop + RayOffset, 2e-3f);

    // 4. Walk off the plateau's side and fall to the floor: the landing frame has JustGotGrounded and the
    // feet exactly RayOffset above the floor.
    Walk->SetMove({0, 0, -1});
    ASSERT_TRUE(StepUntil([&] { return !Grounded(); }, 120));
    EXPECT_LT(Position().z + 0.5f, PlateauEdgeZ + 0.1f);
    ASSERT_TRUE(StepUntil([&] { return Grounded(); }, 240));
    EXPECT_TRUE(Controller->State().JustGotGrounded);
    EXPECT_NEAR(Feet(), RayOffset, 1e-4f);
    World.Step();
    EXPECT_FALSE(Controller->State().JustGotGrounded);
    EXPECT_TRUE(Grounded());

    // 5. Walk onto the moving platform, stop, and let the level's script start it: the player rides up 3
    // units and back down, standing RayOffset above its top all the way.
    GameObject* platformObject = GameObject::Find("moving-platform");
    ASSERT_NE(platformObject, nullptr);
    auto* platform = platformObject->GetComponent<MovingPlatform>();
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Position().z < -7.0f; }, 300));
    Walk->SetMove({0, 0, 0});
    World.Step(30);
    ASSERT_EQ(Controller->StandingOn.Get(), platformObject);
    const float platformTop = [&] { return platformObject->GetComponent<platform::BoxCollider>()->WorldBounds().Max().y; }();
    EXPECT_NEAR(Feet(), platformTop + RayOffset, 2e-3f);

    platform->AuthorizeMovement();
    float highest = Feet();
    auto top = [&] { return platformObject->GetComponent<platform::BoxCollider>()->WorldBounds().Max().y; };
    // It stands on its start (point 0) already heading up (for point 1), waits half a second at the top,
    // comes down (to point 0) and turns up again on arrival.
    ASSERT_EQ(platform->CurrentIndex(), 1);
    ASSERT_TRUE(StepUntil(
        [&] {
            highest = std::max(highest, Feet());
            EXPECT_NEAR(Feet() - top(), RayOffset, 2e-3f);
            EXPECT_TRUE(Grounded());
            return platform->CurrentIndex() == 0;
        },
        400));
    ASSERT_TRUE(StepUntil(
        [&] {
            EXPECT_NEAR(Feet() - top(), RayOffset, 2e-3f);
            return platform->CurrentIndex() == 1;
        },
        400));
    platform->ForbidMovement();
    EXPECT_NEAR(highest, platformTop + 3.0f + RayOffset, 0.11f);
    const Vector3 offThePlatform = Position();
    World.Step(30);
    EXPECT_TRUE(Vector3::Approximately(Position(), offThePlatform));

    // 6. Walk under the one-way platform, then an upward push sends the player up through it; it lands on
    // top and stays there.
    Walk->SetMove({0, 0, -1});
    ASSERT_TRUE(StepUntil([&] { return Position().z < -12.8f; }, 300));
    Walk->SetMove({0, 0, 0});
    World.Step(30);
    ASSERT_TRUE(Grounded());
    EXPECT_NEAR(Feet(), RayOffset, 1e-3f);
    GameObject* oneWay = GameObject::Find("one-way-platform");
    ASSERT_NE(oneWay, nullptr);
    // 15 units/s against gravity 30 rises 15² / 60 = 3.75: well past the platform's top at 3.
    Controller->SetAxisYForce(15.0f);
    bool passedAbove = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Feet() > OneWayTop + RayOffset + 0.01f) passedAbove = true;
            return passedAbove && Grounded();
        },
        240));
    EXPECT_EQ(Controller->StandingOn.Get(), oneWay);
    EXPECT_NEAR(Feet(), OneWayTop + RayOffset, 1e-3f);
    World.Step(60);
    EXPECT_TRUE(Grounded());
    EXPECT_NEAR(Feet(), OneWayTop + RayOffset, 1e-3f);

    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
}

}  // namespace
