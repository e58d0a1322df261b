/*
 * Checks how an ability gets its cached collaborators, when it lets input through, and which
 * animator parameters it registers. Each test builds a character carrying a probe ability, steps
 * the scene once so the ability starts, then drives it with engine notices or condition changes
 * and reads the permission back. Notices travel through the static event manager, so they are
 * broadcast and name no particular character. The order of building, stepping and raising matters:
 * a notice raised before the first step does not count.
 */
#include "game/character/abilities/CharacterAbility.h"

#include <gtest/gtest.h>

#include "game/character/abilities/Character.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterAbility;
using GameEngine::EngineEvent;
using GameEngine::EngineEventTypes;
using GameEngine::EventManager;
using platform::AnimatorControllerParameterType;
using tesmora::test::CharacterParts;
using tesmora::test::CharacterScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;

// Shows what the base cached.
class ProbeAbility : public CharacterAbility {
public:
    bool HasCharacter() const { return static_cast<bool>(_character); }
    bool HasController() const { return static_cast<bool>(_controller); }
    // True only if the movement, condition and state pointers were all cached; a single missing
    // one makes the check fail.
    bool HasStateMachines() const { return _movement && _condition && _state; }
    using CharacterAbility::RegisterAnimatorParameter;
};

class CharacterAbilityTest : public ::testing::Test {
protected:
    // Dereferences the lookup without a check, so the character must have been given a
    // ProbeAbility while it was assembled.
    ProbeAbility& Probe(CharacterParts& c) { return *c.Object->GetComponent<ProbeAbility>(); }
    // The character comes back assembled but not started: AbilityInitialized is still false until
    // the test calls Scene.Step. Tests depend on that gap to act before the ability starts.
    CharacterParts Make(float x, Character::CharacterTypes type = Character::CharacterTypes::Player) {
        return Scene.MakeCharacter({x, 0, 0}, type, [](CharacterParts& p) { p.Object->AddComponent<ProbeAbility>(); },
                                   false);
    }
    static void Raise(EngineEventTypes type) { EventManager::TriggerEvent(EngineEvent(type)); }

    CharacterScene Scene;
};

TEST_F(CharacterAbilityTest, StartsWithItsCollaboratorsCachedAndInputRefused) {
    CharacterParts c = Make(0);
    ProbeAbility& a = Probe(c);
    EXPECT_FALSE(a.AbilityInitialized());
    Scene.Step();
    EXPECT_TRUE(a.AbilityInitialized());
    EXPECT_TRUE(a.HasCharacter());
    EXPECT_TRUE(a.HasController());
    EXPECT_TRUE(a.HasStateMachines());
    EXPECT_FALSE(a.InputPermitted());
}

TEST_F(CharacterAbilityTest, ALevelStartRaisedBeforeTheAbilityStartedIsForgotten) {
    // Starting resets the permission, which is why the level manager announces LevelStart after its delays.
    CharacterParts c = Make(0);
    CharacterScene::StartLevel();
    Scene.Step();
    EXPECT_FALSE(Probe(c).InputPermitted());
    // The same notice again, this time with the ability started, shows that only the timing made
    // the first one fail.
    CharacterScene::StartLevel();
    EXPECT_TRUE(Probe(c).InputPermitted());
}

TEST_F(CharacterAbilityTest, TheLevelsNoticesSwitchInputOnAndOff) {
    CharacterParts c = Make(0);
    Scene.Step();
    ProbeAbility& a = Probe(c);
    // One row of a running sequence: Permitted is the state expected after this notice, given the
    // rows before it.
    struct Step {
        EngineEventTypes Notice;
        bool Permitted;
    };
    // From off: each notice either sets the permission or, for the last five kinds, leaves it as it was.
    const Step steps[] = {
        {EngineEventTypes::LevelStart, true},     {EngineEventTypes::Pause, true},
        {EngineEventTypes::LevelEnd, false},      {EngineEventTypes::UnPause, false},
        {EngineEventTypes::Respawn, true},        {EngineEventTypes::PlayerDeath, false},
        {EngineEventTypes::ScenarioEnded, true},  {EngineEventTypes::GameOver, true},
        {EngineEventTypes::Restart, false},       {EngineEventTypes::InputEnabled, true},
        {EngineEventTypes::LevelComplete, true},  {EngineEventTypes::ScenarioStarted, false},
        {EngineEventTypes::GameEnded, false},     {EngineEventTypes::InputEnabled, true},
        {EngineEventTypes::InputDisabled, false},
    };
    // The rows share one ability and are never reset, so their order is part of the test. Pause
    // expects true only because LevelStart has just switched input on, and UnPause expects false
    // because LevelEnd has just switched it off. Moving a row can change what the later ones
    // should expect.
    for (const Step& s : steps) {
        Raise(s.Notice);
        EXPECT_EQ(a.InputPermitted(), s.Permitted) << "after notice " << static_cast<int>(s.Notice);
    }
}

TEST_F(CharacterAbilityTest, AnyCharactersConditionChangeSetsEveryListenersPermission) {
    CharacterParts player = Make(0);
    CharacterParts other = Make(5, Character::CharacterTypes::AI);
    Scene.Step();
    CharacterScene::StartLevel();
    // Permission has to be on first, or the refusals below would hold without the freeze having
    // done anything.
    ASSERT_TRUE(Probe(player).InputPermitted());
    // Freezing the other character stops input reading here too, until some character is Normal again.
    other.Body->Freeze();
    EXPECT_FALSE(Probe(player).InputPermitted());
    EXPECT_FALSE(Probe(other).InputPermitted());
    // ControlledMovement grants permission as well, which also gives the following change to Dead
    // something to switch off.
    other.Body->ConditionState->ChangeState(Conditions::ControlledMovement);
    EXPECT_TRUE(Probe(player).InputPermitted());
    other.Body->ConditionState->ChangeState(Conditions::Dead);
    EXPECT_FALSE(Probe(player).InputPermitted());
    // Called here on a character that is Dead rather than Frozen; the permission still comes back
    // for the player.
    other.Body->UnFreeze();
    EXPECT_TRUE(Probe(player).InputPermitted());
}

TEST_F(CharacterAbilityTest, ADisabledAbilityHearsNoNotices) {
    CharacterParts c = Make(0);
    Scene.Step();
    Probe(c).SetEnabled(false);
    CharacterScene::StartLevel();
    EXPECT_FALSE(Probe(c).InputPermitted());
    Probe(c).SetEnabled(true);
    // The notice is raised a second time because the first went out while the ability was
    // disabled; hearing this one shows that enabling restores the listening.
    CharacterScene::StartLevel();
    EXPECT_TRUE(Probe(c).InputPermitted());
}

TEST_F(CharacterAbilityTest, RegistersAnAnimatorParameterOnlyWhenItExistsWithThatType) {
    auto controller = platform::AnimatorController::Create();
    controller->AddBool("Pushing").AddFloat("Speed");
    CharacterParts c = Scene.MakeCharacter({0, 0, 0}, Character::CharacterTypes::Player, [&](CharacterParts& p) {
        p.Object->AddComponent<platform::Animator>().Controller = controller;
        p.Object->AddComponent<ProbeAbility>();
    }, false);
    Scene.Step();
    ProbeAbility& a = Probe(c);
    a.RegisterAnimatorParameter("Pushing", AnimatorControllerParameterType::Bool);
    // Speed exists in the controller but as a float, so asking for it as a Bool must register
    // nothing. Missing, below, fails on the name instead.
    a.RegisterAnimatorParameter("Speed", AnimatorControllerParameterType::Bool);
    a.RegisterAnimatorParameter("Missing", AnimatorControllerParameterType::Bool);
    EXPECT_TRUE(c.Body->IsAnimatorParameterRegistered("Pushing"));
    EXPECT_FALSE(c.Body->IsAnimatorParameterRegistered("Speed"));
    EXPECT_FALSE(c.Body->IsAnimatorParameterRegistered("Missing"));
    // Registering twice keeps one entry.
    const size_t count = c.Body->AnimatorParameters().size();
    // The size is compared with the one taken just before, not with a fixed number, so the check
    // does not depend on what else is registered.
    a.RegisterAnimatorParameter("Pushing", AnimatorControllerParameterType::Bool);
    EXPECT_EQ(c.Body->AnimatorParameters().size(), count);
}

}  // namespace
