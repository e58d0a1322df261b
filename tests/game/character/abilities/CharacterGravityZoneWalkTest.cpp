// A character with a gravity ability walking through a zone that turns it upside down: it must fall up onto the
// ceiling, stand and walk there, stop at walls on either hand, and drop back onto the floor once it leaves the
// zone, never passing through floor, ceiling or wall on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/character/abilities/CharacterGravity.h"
#include "game/character/controller/GravityZone.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/character/abilities/LifeTestScene.h"
#include "tests/game/character/abilities/SeamRecorders.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterGravity;
using GameEngine::GravityZone;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using tesmora::test::Shove;
using tesmora::test::SoundRecorder;
using Clips = std::vector<std::string>;

// Floor top at y 0, ceiling underside at y 5; the zone fills the room between them over |x| < ZoneHalfWidth.
constexpr float CeilingY = 5.0f;
constexpr float ZoneHalfWidth = 3.0f;
constexpr float Skin = LifeScene::RayOffset;

class GravityZoneWalkTest : public ::testing::Test {
protected:
    GravityZoneWalkTest() {
        Scene.Floor();
        Scene.Box("Ceiling", {0, CeilingY + 0.5f, 0}, {200, 1, 200});
        platform::GameObject& o = Scene.Box("Turning Zone", {0, CeilingY * 0.5f, 0}, {ZoneHalfWidth * 2, CeilingY, 6},
                                            "Triggers");
        o.GetComponent<platform::BoxCollider>()->SetTrigger(true);
        o.AddComponent<GravityZone>().GravityDirectionAngle = 180.0f;
    }

    CharacterParts Walker(Vector3 feet) {
        CharacterParts p = Scene.MakeCharacter(feet, Character::CharacterTypes::Player, [](CharacterParts& parts) {
            parts.Object->AddComponent<Shove>();
            parts.Object->AddComponent<CharacterGravity>();
        }, false, "Walker");
        Scene.Step();
        LifeScene::StartLevel();
        return p;
    }

    static CharacterGravity& Gravity(const CharacterParts& p) { return *p.Object->GetComponent<CharacterGravity>(); }
    static void Drive(const CharacterParts& p, float x) {
        p.Object->GetComponent<Shove>()->Force = {x, 0, 0};
        p.Controller->SetAxisXForce(x);
    }
    static bool UpsideDownOnTheCeiling(const CharacterParts& p) {
        return p.Controller->State().IsCollidingBelow &&
               std::abs(platform::Mathf::DeltaAngle(Gravity(p).GravityAngle(), 180.0f)) < 1e-3f;
    }
    // Steps one frame at a time and widens the band the character's box has filled.
    void StepWatching(const CharacterParts& p, int frames) {
        for (int i = 0; i < frames; ++i) {
            Scene.Step();
            Lowest = std::min(Lowest, p.Controller->ColliderBottomPosition().y);
            Highest = std::max(Highest, p.Controller->ColliderTopPosition().y);
        }
    }

    LifeScene Scene;
    float Lowest = 1e9f;
    float Highest = -1e9f;
};

TEST_F(GravityZoneWalkTest, TheZoneStandsTheCharacterOnTheCeilingAndLeavingItDropsItOnTheFloor) {
    CharacterParts p = Walker({-1, Skin, 0});
    StepWatching(p, 90);
    ASSERT_TRUE(UpsideDownOnTheCeiling(p));
    // Its feet against the ceiling, its head hanging towards the floor, and it stays there.
    EXPECT_NEAR(p.Controller->ColliderTopPosition().y, CeilingY - Skin, 0.02f);
    EXPECT_NEAR(p.Controller->ColliderBottomPosition().y, CeilingY - Skin - LifeScene::CharacterHeight, 0.02f);
    StepWatching(p, 30);
    EXPECT_TRUE(UpsideDownOnTheCeiling(p));
    EXPECT_NEAR(p.Controller->Speed().y, 0.0f, 0.01f);

    // Walking along the ceiling out of the zone: the body turns back and falls onto the floor beyond it.
    Drive(p, 3.0f);
    StepWatching(p, 120);
    Drive(p, 0.0f);
    p.Controller->SetForce(Vector3::Zero());
    StepWatching(p, 90);
    EXPECT_GT(p.Object->GetTransform().Position().x, ZoneHalfWidth + 0.5f);
    EXPECT_TRUE(p.Controller->State().IsCollidingBelow);
    EXPECT_NEAR(Gravity(p).GravityAngle(), 0.0f, 1e-3f);
    EXPECT_NEAR(p.Object->GetTransform().Position().y, Skin, 0.02f);

    // Neither the turn nor the walk took the box through the floor or the ceiling.
    EXPECT_GE(Lowest, -0.01f);
    EXPECT_LE(Highest, CeilingY + 0.01f);
}

TEST_F(GravityZoneWalkTest, UpsideDownTheCharacterStopsAtAWallOnEitherHand) {
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        LifeScene scene;
        scene.Floor();
        scene.Box("Ceiling", {0, CeilingY + 0.5f, 0}, {200, 1, 200});
        platform::GameObject& zone = scene.Box("Turning Zone", {0, CeilingY * 0.5f, 0}, {40, CeilingY, 6}, "Triggers");
        zone.GetComponent<platform::BoxCollider>()->SetTrigger(true);
        zone.AddComponent<GravityZone>().GravityDirectionAngle = 180.0f;
        // A wall whose near face is 2.5 from the start, on the side walked to.
        const float face = 2.5f * side;
        scene.Box("Wall", {face + 0.5f * side, CeilingY * 0.5f, 0}, {1, CeilingY, 6});
        CharacterParts p = scene.MakeCharacter({0, Skin, 0}, Character::CharacterTypes::Player, [](CharacterParts& parts) {
            parts.Object->AddComponent<Shove>();
            parts.Object->AddComponent<CharacterGravity>();
        }, false, "Walker");
        scene.Step();
        LifeScene::StartLevel();
        scene.Step(90);
        ASSERT_TRUE(UpsideDownOnTheCeiling(p));

        Drive(p, 4.0f * side);
        scene.Step(120);
        // Stopped with its side a skin short of the wall, still on the ceiling.
        const float near = side > 0 ? p.Controller->ColliderRightPosition().x : p.Controller->ColliderLeftPosition().x;
        EXPECT_NEAR(near, face - side * Skin, 0.06f);
        EXPECT_LT(std::abs(p.Object->GetTransform().Position().x), std::abs(face));
        EXPECT_TRUE(UpsideDownOnTheCeiling(p));
    }
}

TEST_F(GravityZoneWalkTest, TheTurnOverAndTheTurnBackAreHeardOnceEach) {
    SoundRecorder sounds;
    // Outside the zone at first, walking in from its west side.
    CharacterParts p = Walker({-ZoneHalfWidth - 1.5f, Skin, 0});
    CharacterGravity& g = Gravity(p);
    g.AbilityStartSfx.Path = "turnStart.wav";
    g.AbilityInProgressSfx = {{"turnLoop.wav"}};
    g.AbilityStopSfx.Path = "turnStop.wav";
    Scene.Step(5);
    EXPECT_TRUE(sounds.Clips().empty());
    Drive(p, 2.0f);
    ASSERT_TRUE(Scene.StepUntil([&] { return UpsideDownOnTheCeiling(p); }, 240));
    // Standing and walking on the ceiling asks for nothing more: the loop handed back goes on playing.
    StepWatching(p, 20);
    EXPECT_EQ(sounds.Clips(), (Clips{"turnStart.wav", "turnLoop.wav"}));
    ASSERT_TRUE(Scene.StepUntil([&] { return !g.GravityOverridden(); }, 360));
    StepWatching(p, 30);
    EXPECT_EQ(sounds.Clips(), (Clips{"turnStart.wav", "turnLoop.wav", "turnStop.wav", "stop:turnLoop.wav"}));
}

}  // namespace
