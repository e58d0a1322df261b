#include "game/character/abilities/CharacterGravity.h"

#include <gtest/gtest.h>

#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/GravityZone.h"
#include "platform/debug/DebugLines.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterGravity;
using GameEngine::GravityZone;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using Modes = CharacterGravity::TransitionForcesModes;

class CharacterGravityTest : public ::testing::Test {
protected:
    // A character floating in the air (gravity off), so nothing but this ability turns or moves it.
    CharacterGravity& Make(std::function<void(CharacterGravity&)> configure = {}, Vector3 authoredEuler = {}) {
        _body = Scene.MakeCharacter({0, 5, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
            p.Object->GetTransform().SetRotation(platform::Quaternion::Euler(authoredEuler));
            CharacterGravity& g = p.Object->AddComponent<CharacterGravity>();
            if (configure) configure(g);
        }, false);
        Scene.Step();
        _body.Controller->GravityActive(false);
        return *_body.Object->GetComponent<CharacterGravity>();
    }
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
    EXPECT_NEAR(g.GravityAngle(), 45.0f, 3.1f);
    Scene.StepSeconds(0.6f);
    EXPECT_EQ(g.GravityAngle(), 90.0f);
}

TEST_F(CharacterGravityTest, AnExactHalfTurnIsBrokenInTheCurrentTurningDirection) {
    CharacterGravity& g = Make([](CharacterGravity& x) { x.RotationSpeed = 0.09f; });
    Zone(180.0f);
    // The frame the zone is entered, the half turn gets the 0.1° nudge (+1 until the body has turned) and then
    // a step of 90 / 60 = 1.5°.
    Scene.Step();
    EXPECT_NEAR(g.GravityAngle(), 1.6f, 1e-3f);
    Scene.StepSeconds(2.1f);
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
        LifeScene scene;
        CharacterParts body = scene.MakeCharacter({0, 5, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
            p.Object->AddComponent<CharacterGravity>().TransitionForcesMode = c.Mode;
        }, false);
        scene.Step();
        CharacterGravity& g = *body.Object->GetComponent<CharacterGravity>();
        body.Controller->SetForce({2, 0, 0});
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

}  // namespace
