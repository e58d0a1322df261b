// The controller as content authors it: the test scene and the controller-only character template load with
// every authored field, and a character driven by forces alone (no walking ability) climbs the 20° ramp, is
// stopped by the 45° one, rides the lift, stands on the one-way and mid-height platforms, feels the sticky
// floor and the low-gravity volume.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/GameTypes.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/MovingPlatform.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/character/controller/CharacterControllerTestScene.h"

namespace {

using GameEngine::CharacterControllerAbility;
using platform::GameObject;
using platform::Vector3;
using tesmora::test::ControllerDriver;

constexpr float kRayOffset = 0.05f;
// The scene's measures (content/scenes/ControllerTest.scene.json).
constexpr float kPlateauTop = 2.911762f;   // the 20° ramp rises 8 units along x: 8 tan 20°
constexpr float kSteepFootX = 2.0f;        // the 45° ramp's foot, in the lane at z = 6

class ControllerTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = platform::ContentFolder::Root();
        platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        ASSERT_TRUE(platform::SceneManager::LoadScene("ControllerTest"));
        World.Step();
        GameObject* character = GameObject::Find("Controller Test Character");
        ASSERT_NE(character, nullptr);
        Controller = character->GetComponent<CharacterControllerAbility>();
        ASSERT_NE(Controller, nullptr);
        // The template carries no Character, so nothing registers it: drive it as the registry would.
        Driver = &World.Create("Driver").AddComponent<ControllerDriver>();
        Driver->Entries.push_back({Controller, {}});
    }
    void TearDown() override { platform::ContentFolder::SetRoot(_previousRoot); }

    void Walk(Vector3 velocity) {
        Driver->Entries[0].BeforeFrame = [velocity](CharacterControllerAbility& c) {
            c.SetAxisXForce(velocity.x);
            c.SetAxisZForce(velocity.z);
        };
    }
    void PlaceAt(Vector3 feet) {
        Controller->GetTransform().SetPosition(feet);
        Controller->SetForce(Vector3::Zero());
    }
    float Feet() const { return Controller->ColliderBottomPosition().y; }
    Vector3 Position() const { return Controller->CurrentPosition(); }
    float TopOf(const char* name) const {
        return GameObject::Find(name)->GetComponent<platform::BoxCollider>()->WorldBounds().Max().y;
    }

    tesmora::test::TestWorld World;
    CharacterControllerAbility* Controller = nullptr;
    ControllerDriver* Driver = nullptr;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(ControllerTestScene, TheTemplateAuthorsEveryKindOfField) {
    using platform::LayerMask;
    // Widened at start-up from the authored "Platforms" by the four platform kinds.
    EXPECT_EQ(Controller->PlatformMask.Value,
              LayerMask::GetMask("Platforms", "OneWayPlatforms", "MovingPlatforms", "MovingOneWayPlatforms",
                                 "MidHeightOneWayPlatforms"));
    EXPECT_EQ(Controller->MidHeightOneWayPlatformMask.Value, LayerMask::GetMask("MidHeightOneWayPlatforms"));
    EXPECT_EQ(Controller->DetachmentMethod, CharacterControllerAbility::DetachmentMethods::Object);
    EXPECT_EQ(Controller->CollisionPriority, 2);
    // A nested record keeps the defaults of the fields it leaves out.
    EXPECT_EQ(Controller->DefaultParameters.MaxVelocity, Vector3(50.0f, 50.0f, 50.0f));
    EXPECT_FALSE(Controller->DefaultParameters.DrawRaycastsGizmos);
    EXPECT_EQ(Controller->DefaultParameters.Gravity, -30.0f);
    EXPECT_EQ(Controller->RayOffset, kRayOffset);
}

TEST_F(ControllerTestScene, ACharacterDrivenByForcesCrossesEveryFeature) {
    platform::LogCapture log;
    World.Step(30);
    ASSERT_TRUE(Controller->State().IsGrounded());
    EXPECT_NEAR(Feet(), kRayOffset, 1e-4f);

    // The 20° ramp (foot at x = 2) is walked up onto the plateau without leaving the ground.
    Walk({3.0f, 0.0f, 0.0f});
    int airborne = 0;
    while (Position().x < 11.0f) {
        World.Step();
        if (!Controller->State().IsGrounded()) ++airborne;
        ASSERT_LT(World.Engine().GetClock().FrameCount, 1000u);
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(Feet(), kPlateauTop + kRayOffset, 2e-3f);

    // The 45° ramp in the next lane stops the walk at its foot, on the floor.
    PlaceAt({0.0f, kRayOffset, 6.0f});
    World.StepSeconds(2.0f);
    EXPECT_TRUE(Controller->State().IsCollidingRight);
    EXPECT_LT(Position().x + 0.5f, kSteepFootX);
    EXPECT_GT(Position().x + 0.5f, kSteepFootX - 0.2f);
    EXPECT_NEAR(Feet(), kRayOffset, 1e-4f);

    // The lift carries a character standing on it up 3 units and back, RayOffset above its top throughout. The
    // character is put on it while it rests at the bottom: dropped onto a lift already going down it would fall
    // behind before it landed.
    Walk({0.0f, 0.0f, 0.0f});
    auto* lift = GameObject::Find("Lift")->GetComponent<GameEngine::MovingPlatform>();
    ASSERT_NE(lift, nullptr);
    for (int guard = 0; !(lift->Waiting() > 0.4f && lift->CurrentIndex() == 1); ++guard) {
        ASSERT_LT(guard, 600) << "the lift never rested at the bottom";
        World.Step();
    }
    PlaceAt({-8.0f, TopOf("Lift") + kRayOffset, 0.0f});
    World.Step(2);
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        World.Step();
        ASSERT_NEAR(Feet() - TopOf("Lift"), kRayOffset, 2e-3f) << "frame " << i;
        highest = std::max(highest, Feet());
    }
    EXPECT_GT(highest, 3.0f);

    // Under the one-way platform (2.3 .. 2.5) an upward push sends the character up through it to stand on it.
    PlaceAt({0.0f, kRayOffset, -6.0f});
    World.Step(30);
    Driver->Entries[0].BeforeFrame = [pushed = false](CharacterControllerAbility& c) mutable {
        if (!pushed) c.SetAxisYForce(14.0f);
        pushed = true;
    };
    World.StepSeconds(2.0f);
    EXPECT_EQ(Controller->StandingOn.Get(), GameObject::Find("One Way Platform"));
    EXPECT_NEAR(Feet(), 2.5f + kRayOffset, 1e-4f);

    // Dropped onto the mid-height platform (top 1.5) it stands on it.
    Driver->Entries[0].BeforeFrame = {};
    PlaceAt({0.0f, 4.0f, -12.0f});
    World.StepSeconds(2.0f);
    EXPECT_EQ(Controller->StandingOn.Get(), GameObject::Find("Mid Height Platform"));
    EXPECT_NEAR(Feet(), 1.5f + kRayOffset, 1e-4f);

    // The sticky floor reports its friction.
    PlaceAt({-8.0f, 0.5f, -8.0f});
    World.StepSeconds(1.0f);
    EXPECT_EQ(Controller->Friction(), 2.0f);

    // Inside the low-gravity volume the volume's parameters apply.
    PlaceAt({-8.0f, kRayOffset, 8.0f});
    World.Step(3);
    EXPECT_EQ(Controller->Parameters().Gravity, -10.0f);
    PlaceAt({0.0f, kRayOffset, 8.0f});
    World.Step(3);
    EXPECT_EQ(Controller->Parameters().Gravity, -30.0f);

    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
