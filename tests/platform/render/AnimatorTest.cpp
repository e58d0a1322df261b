// Animator: typed parameters with warnings that can be switched off, states, timed cross-fades and the
// controller's conditional transitions.

#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using Type = AnimatorControllerParameterType;

namespace {

// The controller has no transitions, so its state changes only through Play and CrossFade. The
// lengths of 2 and 1.5 seconds are the basis for the normalized times checked below.
std::shared_ptr<AnimatorController> DoorController() {
    auto c = AnimatorController::Create("Door");
    c->AddFloat("Speed", 0.5f).AddInt("Count", 3).AddBool("Closed", true).AddTrigger("Damage");
    c->AddState("Close", 2.0f).AddState("Open", 1.5f).AddState("Idle", 4.0f, true);
    c->DefaultState = "Close";
    return c;
}

// world must be declared before animator: members are initialised in declaration order, and the
// reference comes from an object that world creates. The controller is in place before a test body
// starts, so parameters and the default state can be read without stepping a frame.
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() : animator(world.CreateWith<Animator>("Door")) { animator.Controller = DoorController(); }

    tesmora::test::TestWorld world;
    Animator& animator;
};

TEST_F(AnimatorFixture, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Count"), 3);
    EXPECT_TRUE(animator.GetBool("Closed"));
    // A trigger has no getter of its own here; GetBool reads whether it is set.
    EXPECT_FALSE(animator.GetBool("Damage"));

    animator.SetFloat("Speed", 2.25f);
    animator.SetInteger("Count", -7);
    animator.SetBool("Closed", false);
    animator.SetTrigger("Damage");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.25f);
    EXPECT_EQ(animator.GetInteger("Count"), -7);
    EXPECT_FALSE(animator.GetBool("Closed"));
    EXPECT_TRUE(animator.GetBool("Damage"));
    // A trigger stays set through frames until it is reset (or used by a transition).
    world.Step(3);
    EXPECT_TRUE(animator.GetBool("Damage"));
    animator.ResetTrigger("Damage");
    EXPECT_FALSE(animator.GetBool("Damage"));
}

TEST_F(AnimatorFixture, ParametersListNamesAndTypes) {
    // Parameters keep the order in which the controller added them: Speed, Count, Closed, Damage.
    const auto& params = animator.Parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[2].Name, "Closed");
    EXPECT_EQ(params[2].Type, Type::Bool);
    EXPECT_TRUE(animator.HasParameterOfType("Damage", Type::Trigger));
    // The declared type counts, even though GetBool accepts a trigger.
    EXPECT_FALSE(animator.HasParameterOfType("Damage", Type::Bool));
    EXPECT_FALSE(animator.HasParameterOfType("", Type::Float));
    EXPECT_FALSE(animator.HasParameter("xSpeed"));
}

TEST_F(AnimatorFixture, MissingParameterWarnsNamingObjectAndParameter) {
    LogCapture log;
    animator.SetFloat("xSpeed", 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Door\": SetFloat \"xSpeed\": no such parameter"));
    animator.SetTrigger("Death");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Door\": SetTrigger \"Death\": no such parameter"));
    // Two bad calls give two warnings, so a call does not report its mistake twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AnimatorFixture, WrongTypeWarnsAndChangesNothing) {
    LogCapture log;
    animator.SetFloat("Closed", 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Animator on \"Door\": SetFloat \"Closed\": the parameter is a bool, not a float"));
    // The rejected write leaves the default of true; 1.0 is not converted to a bool.
    EXPECT_TRUE(animator.GetBool("Closed"));
    animator.SetBool("Damage", true);   // a trigger is set with SetTrigger, not SetBool
    EXPECT_FALSE(animator.GetBool("Damage"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// The calls cover an unknown name, three existing parameters used with the wrong type and an
// unknown state. The log must stay empty at all levels, and the defaults must survive.
TEST_F(AnimatorFixture, WarningsOffMakesMistakesSilentNoOps) {
    animator.SetLogWarnings(false);
    LogCapture log;
    animator.SetFloat("xSpeed", 1.0f);
    animator.SetInteger("Closed", 4);
    animator.SetBool("Speed", true);
    animator.SetTrigger("Count");
    animator.Play("NoSuchState");
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Count"), 3);
    EXPECT_TRUE(animator.GetBool("Closed"));
    EXPECT_EQ(animator.CurrentStateName(), "Close");
}

// Without a controller the getters fall back to an empty list, an empty name and a length of 0, so
// callers need no check of their own.
TEST(Animator, WithoutControllerEverythingIsMissing) {
    tesmora::test::TestWorld world;
    Animator& a = world.CreateWith<Animator>("Bare");
    LogCapture log;
    a.SetBool("Alive", true);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Bare\": SetBool \"Alive\": no such parameter"));
    EXPECT_TRUE(a.Parameters().empty());
    EXPECT_EQ(a.CurrentStateName(), "");
    EXPECT_FLOAT_EQ(a.CurrentStateLength(), 0.0f);
    world.Step(2);   // updating with nothing to play is harmless
}

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndPlayJumps) {
    EXPECT_EQ(animator.CurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 2.0f);
    // Play takes effect at once, with no frame in between and no fade.
    animator.Play("Open");
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 1.5f);
    EXPECT_FALSE(animator.IsInTransition());

    // 0.75 s into a 1.5 s state is half way; Speed doubles the pace.
    animator.Advance(0.75f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-6f);
    // This is the animator's playback rate, not the controller's parameter that is also called
    // Speed. The next 0.75 s count as 1.5 s, a full length of the state, so the time goes from 0.5
    // to 1.5: it is not capped at 1.
    animator.Speed = 2.0f;
    animator.Advance(0.75f);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-6f);
    // The second argument is the normalized time to start from, so 0.25 means a quarter of Idle's
    // 4 seconds.
    animator.Play("Idle", 0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-6f);
}

TEST_F(AnimatorFixture, CrossFadeEndsAfterItsDurationInGameTime) {
    animator.CrossFade("Open", 0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    // During a fade the source state stays current and the target is reported as next; they change
    // over when the fade ends.
    EXPECT_EQ(animator.CurrentStateName(), "Close");
    EXPECT_EQ(animator.NextStateName(), "Open");
    // 0.25 s at 60 frames per second is 15 frames: still fading after 14, done after the 15th.
    world.Step(14);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(animator.TransitionProgress(), 14.0f / 15.0f, 1e-4f);
    world.Step(1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_EQ(animator.NextStateName(), "");
    // The target state ran during the fade: it is 0.25 s into its 1.5 s.
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f / 1.5f, 1e-4f);
}

TEST_F(AnimatorFixture, CrossFadeStretchesWithTheTimeScale) {
    // At half speed a 60 Hz frame adds 1/120 s of game time, so the 0.25 s fade takes 30 frames
    // instead of 15.
    Time::SetTimeScale(0.5f);
    animator.CrossFade("Open", 0.25f);
    world.Step(15);   // only 0.125 s of game time
    EXPECT_TRUE(animator.IsInTransition());
    world.Step(15);
    EXPECT_FALSE(animator.IsInTransition());
    // The scale is static state, not part of this world, so it has to go back to 1 for later
    // tests. The checks above use EXPECT_, which does not leave the function on failure.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorFixture, CrossFadeToTheSameTargetGoesOnAndToAnotherRestarts) {
    animator.CrossFade("Open", 0.5f);
    world.Step(15);
    animator.CrossFade("Open", 0.5f);   // ignored: does not restart the fade
    // 15 + 15 frames make up the full 0.5 s. Had the second call restarted the fade, it would be
    // half done here and Close would still be current.
    world.Step(15);
    EXPECT_EQ(animator.CurrentStateName(), "Open");

    animator.CrossFade("Close", 0.5f);
    // Six frames are 0.1 s, a fifth of the fade, so it is well short of its end when the next one
    // comes.
    world.Step(6);
    animator.CrossFade("Idle", 0.5f);   // the fade to Close ends at once; a new one to Idle starts
    EXPECT_EQ(animator.CurrentStateName(), "Close");
    EXPECT_EQ(animator.NextStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.TransitionProgress(), 0.0f);
}

TEST_F(AnimatorFixture, CrossFadeOfZeroOrUnknownState) {
    // A duration of zero switches within the call, like Play, and never enters a transition.
    animator.CrossFade("Idle", 0.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.IsInTransition());
    LogCapture log;
    animator.CrossFade("Ajar", 0.3f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on \"Door\": CrossFade \"Ajar\": no such state"));
    // The failed call leaves the state reached by the call before it.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorFixture, DisabledAnimatorDoesNotAdvance) {
    // The fade needs 6 frames. The 30 frames spent disabled add nothing to it, and after enabling
    // it goes on from where it stood rather than starting over.
    animator.CrossFade("Open", 0.1f);
    animator.SetEnabled(false);
    world.Step(30);
    EXPECT_TRUE(animator.IsInTransition());
    animator.SetEnabled(true);
    world.Step(6);
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorFixture, ChangingTheControllerRestarts) {
    animator.SetFloat("Speed", 9.0f);
    animator.Play("Open");
    auto other = AnimatorController::Create("Other");
    // Other also has a parameter named Speed, to show that the old value of 9 is not carried over
    // by name. It sets no default state, so its first state, Walk, is the one that starts.
    other->AddFloat("Speed", 1.0f).AddState("Walk");
    animator.Controller = other;
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
}

// States are addressed by the order they were added: 0 is Idle, 1 is Walk and 2 is Hit. Idle and
// Walk lead to each other around a Speed of 0.1, and the any-state transition reaches Hit from
// whichever state is current. The zero fade times let a change show complete after a single frame.
TEST(Animator, TransitionsFireOnConditionsAndConsumeTriggers) {
    tesmora::test::TestWorld world;
    auto c = AnimatorController::Create("Character");
    c->AddTrigger("Damage").AddFloat("Speed").AddState("Idle", 1.0f, true).AddState("Walk", 1.0f, true);
    c->AddState("Hit", 0.5f);
    c->States[0].Transitions.push_back({"Walk", 0.0f, false, 1.0f, {{"Speed", AnimatorConditionMode::Greater, 0.1f}}});
    c->States[1].Transitions.push_back({"Idle", 0.0f, false, 1.0f, {{"Speed", AnimatorConditionMode::Less, 0.1f}}});
    // Back from Hit once its clip has played through.
    c->States[2].Transitions.push_back({"Idle", 0.0f, true, 1.0f, {}});
    c->AnyStateTransitions.push_back({"Hit", 0.0f, false, 1.0f, {{"Damage", AnimatorConditionMode::If, 0.0f}}});
    Animator& a = world.CreateWith<Animator>("Hero");
    a.Controller = c;

    world.Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Setting a parameter does not change the state by itself; conditions are evaluated in the
    // following frame.
    a.SetFloat("Speed", 1.0f);
    world.Step();
    EXPECT_EQ(a.CurrentStateName(), "Walk");

    a.SetTrigger("Damage");
    world.Step();
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    EXPECT_FALSE(a.GetBool("Damage"));   // used up by the transition
    world.Step();
    EXPECT_EQ(a.CurrentStateName(), "Hit");   // the trigger is spent: no second jump into Hit

    // 0.5 s clip: 30 frames after the one that entered it, it has played through and returns to Idle.
    world.Step(28);
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    // Hit has run 1 + 28 = 29 frames, about 0.483 s of its 0.5 s. The thirtieth completes it.
    world.Step(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

}  // namespace
