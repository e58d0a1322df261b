// Revival of the abilities that run their set-up again when their character's health revives it: the walking
// ability, the pushable block and the rotation ability. Each also keeps the base ability's own revival hook
// (OnRespawn), so both of an ability's subscriptions to the one notice must be heard.

#include <gtest/gtest.h>

#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/abilities/CharacterRotationMovement.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "tests/game/character/abilities/LifeTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterMovement;
using GameEngine::Health;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;

// The ability with its base's revival hook counted.
template <class Ability>
class RespawnCounting : public Ability {
public:
    int Respawns = 0;
    void OnRespawn() override { ++Respawns; }
};

// A character on the floor carrying `Ability` (counted) and a health that keeps the dead body in the scene.
template <class Ability>
RespawnCounting<Ability>& MakeRevivable(LifeScene& scene, CharacterParts& parts) {
    RespawnCounting<Ability>* ability = nullptr;
    parts = scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::AI, [&](CharacterParts& p) {
        ability = &p.Object->AddComponent<RespawnCounting<Ability>>();
        p.Object->AddComponent<Health>().DestroyOnDeath = false;
    }, false);
    scene.Step(2);
    return *ability;
}

template <class Ability>
void ExpectRevivalRunsBothHooks(const char* name) {
    SCOPED_TRACE(name);
    LifeScene scene;
    scene.Floor();
    CharacterParts parts;
    RespawnCounting<Ability>& ability = MakeRevivable<Ability>(scene, parts);
    ability.SetMovementForbidden(true);
    Health& health = *parts.Object->GetComponent<Health>();
    health.Kill(true);
    health.Revive();
    // The base's hook hears the revival once, and the ability's own set-up ran again (it clears the ban).
    EXPECT_EQ(ability.Respawns, 1);
    EXPECT_FALSE(ability.MovementForbidden());
}

TEST(AbilityRevival, EveryRevivingAbilityHearsTheNoticeInItsBaseAndInItsOwnSetUp) {
    ExpectRevivalRunsBothHooks<CharacterMovement>("CharacterMovement");
    ExpectRevivalRunsBothHooks<GameEngine::CharacterPushable>("CharacterPushable");
    ExpectRevivalRunsBothHooks<GameEngine::CharacterRotationMovement>("CharacterRotationMovement");
}

TEST(AbilityRevival, ARevivedFlierIsFlyingAgainAfterItsDeathSwitchedGravityOn) {
    LifeScene scene;
    scene.Floor();
    CharacterParts parts = scene.MakeCharacter({0, 2, 0}, Character::CharacterTypes::Player, [](CharacterParts& p) {
        p.Movement->VerticalMovementAxis = CharacterMovement::MovementAxis::Y;
        p.Object->AddComponent<Health>().DestroyOnDeath = false;
    });
    scene.Step(2);
    ASSERT_FALSE(parts.Controller->GravityEnabled()) << "a Y movement axis flies";
    Health& health = *parts.Object->GetComponent<Health>();
    health.Kill(true);
    // The death force (0, 10) throws the body with gravity on.
    ASSERT_TRUE(parts.Controller->GravityEnabled());
    health.Revive();
    EXPECT_FALSE(parts.Controller->GravityEnabled());
    EXPECT_FALSE(parts.Movement->MovementForbidden());
}

}  // namespace
