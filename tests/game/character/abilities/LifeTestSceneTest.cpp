// A headless run of the life test scene (content/scenes/LifeTest.scene.json): the player pushes a block along
// the floor into a one-block pit, the block drops in and fills it, and the player walks over it to the far
// side; then a target that is not a character takes a fatal hit, dies with its effects and comes back on
// revival. The script drives the walking ability with SetMove, as levels without an input manager do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/CharacterPush.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "platform/device/NullVibrationBackend.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/character/abilities/CharacterTestScene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterControllerAbility;
using GameEngine::CharacterMovement;
using GameEngine::Health;
using platform::GameObject;
using Movement = GameEngine::CharacterStates::MovementStates;

// The scene's measures.
constexpr float RayOffset = 0.05f;
// The pit spans x 4 .. 5.3 between the two floors (tops at y 0): a little wider than the block, so that at the
// push speed of 2 units/s the block drops below the far floor's top before it reaches the far side.
constexpr float PitWest = 4.0f;
constexpr float PitEast = 5.3f;
constexpr float PitBottom = -1.05f;   // so a 1-unit block resting in it (one skin above) is flush with the floors
constexpr float FarSide = 8.0f;

struct Points : GameEngine::EventListener<GameEngine::EnginePointsEvent> {
    int Total = 0;
    Points() { GameEngine::EventManager::AddListener<GameEngine::EnginePointsEvent>(*this); }
    ~Points() override { GameEngine::EventManager::RemoveListener<GameEngine::EnginePointsEvent>(*this); }
    void OnKelEvent(GameEngine::EnginePointsEvent e) override { Total += e.Points; }
};

class LifeTestScene : public ::testing::Test {
protected:
    tesmora::test::ShippedContent _content;

    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            World.Step();
        }
        return done();
    }

    tesmora::test::TestWorld World;

private:
};

TEST_F(LifeTestScene, ThePlayerFillsThePitWithTheBlockAndWalksOverIt) {
    platform::LogCapture log;
    ASSERT_TRUE(platform::SceneManager::LoadScene("LifeTest"));
    World.Step();
    GameObject* player = GameObject::FindWithTag("Player");
    GameObject* block = GameObject::Find("PushBlock");
    ASSERT_TRUE(player && block);
    auto* walk = player->GetComponent<CharacterMovement>();
    auto* body = player->GetComponent<Character>();
    auto* controller = player->GetComponent<CharacterControllerAbility>();
    auto* blockController = block->GetComponent<CharacterControllerAbility>();
    auto* blockBody = block->GetComponent<Character>();
    ASSERT_TRUE(walk && body && controller && player->GetComponent<GameEngine::CharacterPush>());
    ASSERT_TRUE(blockController && blockBody && block->GetComponent<GameEngine::CharacterPushable>());
    World.Step(30);
    ASSERT_TRUE(controller->State().IsCollidingBelow);
    ASSERT_TRUE(blockController->State().IsCollidingBelow);
    tesmora::test::CharacterScene::StartLevel();

    auto feet = [&] { return controller->ColliderBottomPosition().y; };
    auto blockFeet = [&] { return blockController->ColliderBottomPosition().y; };
    auto x = [](GameObject* o) { return o->GetTransform().Position().x; };

    // 1. Walk into the block and push it to the pit; it drops in once all of it is past the edge.
    walk->SetMove({1, 0, 0});
    bool pushed = false;
    float lowestFeet = feet();
    ASSERT_TRUE(StepUntil(
        [&] {
            pushed = pushed || body->MovementState->CurrentState() == Movement::Pushing;
            lowestFeet = std::min(lowestFeet, feet());
            return blockBody->MovementState->CurrentState() == Movement::Falling;
        },
        600));
    EXPECT_TRUE(pushed);
    EXPECT_GT(x(block) - 0.5f, PitWest - 0.02f);

    // 2. It lands at the bottom, inside the pit, with its top flush with the floors.
    ASSERT_TRUE(StepUntil(
        [&] {
            lowestFeet = std::min(lowestFeet, feet());
            return blockController->State().JustGotGrounded;
        },
        120));
    EXPECT_NEAR(blockFeet(), PitBottom + RayOffset, 1e-3f);
    EXPECT_GE(x(block) - 0.5f, PitWest);
    EXPECT_LE(x(block) + 0.5f, PitEast);

    // 3. The player walks on over the block to the far side without ever dropping into the pit.
    ASSERT_TRUE(StepUntil(
        [&] {
            lowestFeet = std::min(lowestFeet, feet());
            return x(player) > FarSide;
        },
        600));
    walk->SetMove({0, 0, 0});
    World.Step(10);
    EXPECT_GT(lowestFeet, -0.05f);
    EXPECT_TRUE(controller->State().IsCollidingBelow);
    EXPECT_NEAR(feet(), RayOffset, 1e-3f);
    // The block stayed in the pit under the player's weight.
    EXPECT_NEAR(blockFeet(), PitBottom + RayOffset, 1e-3f);

    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
}

TEST_F(LifeTestScene, ATargetDiesWithItsEffectsAndComesBackOnRevive) {
    platform::LogCapture log;
    ASSERT_TRUE(platform::SceneManager::LoadScene("LifeTest"));
    // The scene comes in at the end of the first frame; its components start in the second.
    World.Step(2);
    auto backend = std::make_unique<platform::NullVibrationBackend>(true);
    platform::NullVibrationBackend& device = *backend;
    platform::Vibration::Current()->SetBackend(std::move(backend));
    Points points;
    tesmora::test::CharacterScene::StartLevel();

    GameObject* target = GameObject::Find("Target");
    ASSERT_NE(target, nullptr);
    Health* health = target->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    ASSERT_FALSE(health->DestroyOnDeath);
    ASSERT_NE(health->FlickerRenderer(), nullptr);
    int deaths = 0, revivals = 0;
    health->OnDeath.Subscribe(this, [&] { ++deaths; });
    health->OnRevive.Subscribe(this, [&] { ++revivals; });
    const platform::Color paint = health->FlickerRenderer()->GetMaterial()->MainColor();
    ASSERT_EQ(health->CurrentHealth, 10);

    // A first hit flashes it and leaves it alive; the fatal one kills it.
    health->Damage(4, GameObject::FindWithTag("Player"), 0.2f, 0.0f);
    EXPECT_NE(GameObject::Find("HitSpark"), nullptr);
    EXPECT_EQ(health->FlickerRenderer()->GetMaterial()->MainColor(), Health::FlickerColor);
    World.StepSeconds(0.3f);
    EXPECT_EQ(health->FlickerRenderer()->GetMaterial()->MainColor(), paint);
    health->Damage(12, nullptr, 0.0f, 0.0f);

    EXPECT_EQ(health->CurrentHealth, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(GameObject::Find("DeathBurst"), nullptr);
    EXPECT_EQ(points.Total, 50);
    EXPECT_EQ(device.PulseCount(), 1);
    // Dead but not destroyed: still there, and further hits do nothing.
    World.Step(30);
    EXPECT_TRUE(target->ActiveInHierarchy());
    health->Damage(5, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(deaths, 1);

    health->Revive();
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(health->CurrentHealth, 10);
    EXPECT_EQ(health->FlickerRenderer()->GetMaterial()->MainColor(), paint);
    health->Damage(3, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(health->CurrentHealth, 7);
    health->OnDeath.Unsubscribe(this);
    health->OnRevive.Unsubscribe(this);

    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().Text);
}

}  // namespace
