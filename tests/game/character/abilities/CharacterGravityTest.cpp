#include "game/character/abilities/CharacterGravity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/GravityZone.h"
#include "platform/debug/DebugLines.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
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
using Modes = CharacterGravity::TransitionForcesModes;

class CharacterGravityTest : public ::testing::Test {
protected:
    // A character floating in the air (gravity off), so nothing but this ability turns or moves it.
    CharacterGravity& Make(std::function<void(CharacterGravity&)> configure = {}, Vector3 authoredEuler = {}) {
        // Kept in the fixture because BodyAngle and Body read it; a second Make in the same test
        // would replace it.
        _body = Scene.MakeCharacter({0, 5, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
            p.Object->GetTransform().SetRotation(platform::Quaternion::Euler(authoredEuler));
            CharacterGravity& g = p.Object->AddComponent<CharacterGravity>();
            if (configure) configure(g);
        }, false);
        Scene.Step();
        _body.Controller->GravityActive(false);
        return *_body.Object->GetComponent<CharacterGravity>();
    }
    // Puts a trigger box with sides of 10 around (0, 5, 0), the point where Make places the
    // character, so the character is inside from the start. The zone takes effect only once the
    // scene is stepped.
    GravityZone& Zone(float angle) {
        platform::GameObject& o = Scene.Create("GravityZone");
        o.SetLayer(LifeScene::Layer("Triggers"));
        o.GetTransform().SetPosition({0, 5, 0});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({10, 10, 10});
        GravityZone& zone = o.AddComponent<GravityZone>();
        zone.GravityDirectionAngle = angle;
        return zone;
    }
    float BodyAngle() const { return _body.Object->GetTransform().LocalEulerAngles().z; }
    CharacterParts& Body() { return _body; }

    LifeScene Scene;

private:
    CharacterParts _body;
};

TEST_F(CharacterGravityTest, StartsTurnedToItsInitialAngleAndKeepsTheAuthoredFacing) {
    // The authored turn is about y and the gravity turn about z, so each can be checked
    // separately.
    CharacterGravity& g = Make([](CharacterGravity& x) { x.InitialGravityAngle = 30.0f; }, {0, 90, 0});
    EXPECT_NEAR(g.GravityAngle(), 30.0f, 1e-4f);
    EXPECT_NEAR(BodyAngle(), 30.0f, 1e-3f);
    // The controller leaves a character with a gravity ability as it was authored (it would reset it upright).
    EXPECT_NEAR(Body().Object->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CharacterGravityTest, AZoneTurnsTheBodyAtOnceAndLetsGoShortlyAfterTheCharacterLeft) {
    CharacterGravity& g = Make([](CharacterGravity& x) { x.InactiveBufferDuration = 0.1f; });
    GravityZone& zone = Zone(90.0f);
    Scene.Step(2);
    ASSERT_EQ(g.CurrentZone(), &zone);
    EXPECT_NEAR(BodyAngle(), 90.0f, 1e-3f);

    // Moving the zone away makes the character leave it; the zone holds 0.1 s more.
    zone.GetTransform().SetPosition({100, 5, 0});
    // Two frames are about 0.033 s, well inside the 0.1 s buffer, so the zone still holds. The
    // 0.15 s stepped afterwards outlasts it.
    Scene.Step(2);
    EXPECT_TRUE(g.GravityOverridden());
    EXPECT_NEAR(BodyAngle(), 90.0f, 1e-3f);
    Scene.StepSeconds(0.15f);
    EXPECT_FALSE(g.GravityOverridden());
    EXPECT_NEAR(BodyAngle(), 0.0f, 1e-3f);
}

TEST_F(CharacterGravityTest, WithARotationSpeedTheBodyTurnsAtThatRateAndSnapsOnArrival) {
    // 0.09 × 1000 = 90 degrees per second.
    CharacterGravity& g = Make([](CharacterGravity& x) { x.RotationSpeed = 0.09f; });
    Zone(90.0f);
    Scene.Step();  // the zone is entered
    Scene.StepSeconds(0.5f);
    // Half a second at 90 degrees per second is 45 degrees. The tolerance of 3.1 leaves room for
    // about two frames of 1.5 degrees each.
    EXPECT_NEAR(g.GravityAngle(), 45.0f, 3.1f);
    Scene.StepSeconds(0.6f);
    // After 1.1 s the rate alone would give 99 degrees, so an exact 90 shows that the turn ends on
    // the target.
    EXPECT_EQ(g.GravityAngle(), 90.0f);
}

TEST_F(CharacterGravityTest, AnExactHalfTurnIsBrokenInTheCurrentTurningDirection) {
    CharacterGravity& g = Make([](CharacterGravity& x) { x.RotationSpeed = 0.09f; });
    Zone(180.0f);
    // The frame the zone is entered, the half turn gets the 0.1° nudge (+1 until the body has turned) and then
    // a step of 90 / 60 = 1.5°.
    Scene.Step();
    EXPECT_NEAR(g.GravityAngle(), 1.6f, 1e-3f);
    // About 178.4 degrees remain, which take just under 2 s at 90 degrees per second.
    Scene.StepSeconds(2.1f);
    // Compared as an angle difference because a half turn may be reported as 180 or as -180.
    EXPECT_NEAR(platform::Mathf::DeltaAngle(g.GravityAngle(), 180.0f), 0.0f, 1e-3f);
}

TEST_F(CharacterGravityTest, AGravityChangeResetsAdaptsOrKeepsTheSpeed) {
    struct Case {
        Modes Mode;
        Vector3 Expected;
    };
    // (2, 0, 0) turned by +90° about z points along +y.
    for (const Case& c : {Case{Modes::Reset, {0, 0, 0}}, Case{Modes::Adapt, {0, 2, 0}}, Case{Modes::Nothing, {2, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        // Each mode gets a scene and a body of its own, so no speed or angle carries over from the
        // case before.
        LifeScene scene;
        CharacterParts body = scene.MakeCharacter({0, 5, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
            p.Object->AddComponent<CharacterGravity>().TransitionForcesMode = c.Mode;
        }, false);
        scene.Step();
        CharacterGravity& g = *body.Object->GetComponent<CharacterGravity>();
        body.Controller->SetForce({2, 0, 0});
        // No frame runs between setting the speed and reading it, so only this call can have
        // changed it.
        g.GravityChanged(0.0f, 90.0f);
        EXPECT_TRUE(Vector3::Approximately(body.Controller->Speed(), c.Expected));
    }
}

TEST_F(CharacterGravityTest, WhileDebugDrawingIsOnAnArrowPointsAlongTheGravityFromTheCharacter) {
    // At 90 degrees the body is turned a quarter about z, so "down" for it is world +x.
    CharacterGravity& g = Make([](CharacterGravity& x) { x.InitialGravityAngle = 90.0f; });
    platform::DebugLines& lines = Scene.Engine().GetSystem<platform::DebugLines>();
    lines.SetEnabled(true);
    Scene.Step();
    const Vector3 from = Body().Object->GetTransform().Position();
    int shafts = 0, yellow = 0;
    for (const platform::DebugLine& l : lines.Lines()) {
        if (l.LineColor != CharacterGravity::GravityArrowColor) continue;
        ++yellow;
        // Drawn where the body stood when gravity was looked at, before the controller moved it this frame.
        if ((l.From - from).Magnitude() < 0.05f &&
            (l.To - l.From - Vector3(CharacterGravity::GravityArrowLength, 0, 0)).Magnitude() < 1e-4f)
            ++shafts;
    }
    EXPECT_EQ(shafts, 1);
    EXPECT_EQ(yellow, 5) << "a shaft and four head strokes";

    g.DrawDebugGravityArrow = false;
    Scene.Step();
    for (const platform::DebugLine& l : lines.Lines()) EXPECT_NE(l.LineColor, CharacterGravity::GravityArrowColor);
}

// A character with a gravity ability walking through a zone that turns it upside down: it must fall up onto the
// ceiling, stand and walk there, stop at walls on either hand, and drop back onto the floor once it leaves the
// zone, never passing through floor, ceiling or wall on the way.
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
