// The animation setters (listed names only, or only parameters of the right type), the one-shot effect clean-up
// (its animation's length plus DestroyDelay; DestroyDelay alone, said once, when there is nothing to measure) and
// the per-platform hook, which asks the device whether it is a touch device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/AnimationAutoDestroy.h"
#include "game/ui/GEAnimator.h"
#include "game/ui/ProcessOnPlatform.h"
#include "platform/input/Touches.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::AnimationAutoDestroy;
using GameEngine::GEAnimator;
using GameEngine::ProcessOnPlatform;
using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;
using ParamType = platform::AnimatorControllerParameterType;

// An animator whose controller has one parameter of each type, so every setter can be tried
// against a right name, a wrong name and a wrong type.
class GEAnimatorTest : public ::testing::Test {
protected:
    GEAnimatorTest() {
        Anim = &World.CreateWith<Animator>("Animated");
        auto controller = AnimatorController::Create();
        controller->AddBool("Grounded").AddFloat("Speed").AddInt("Jumps").AddTrigger("Hit").AddState("Idle");
        Anim->Controller = controller;
        // The tests ask for missing and mistyped parameters on purpose, so the animator's warnings
        // are turned off.
        Anim->SetLogWarnings(false);
    }
    tesmora::test::TestWorld World;
    Animator* Anim = nullptr;
};

TEST_F(GEAnimatorTest, TheListOnlyTakesNamesTheControllerHasWithThatType) {
    GEAnimator::ParameterList list;
    // Name and type must both match. Speed exists but is a float, so asking for it as a bool adds
    // nothing, and a null animator is accepted and adds nothing either.
    GEAnimator::AddAnimatorParamaterIfExists(Anim, "Grounded", ParamType::Bool, list);
    GEAnimator::AddAnimatorParamaterIfExists(Anim, "Speed", ParamType::Bool, list);   // a float, not a bool
    GEAnimator::AddAnimatorParamaterIfExists(Anim, "Missing", ParamType::Float, list);
    GEAnimator::AddAnimatorParamaterIfExists(nullptr, "Speed", ParamType::Float, list);
    EXPECT_EQ(list, (GEAnimator::ParameterList{"Grounded"}));
}

TEST_F(GEAnimatorTest, ListedSettersTouchOnlyNamesOnTheList) {
    // The list alone decides. Grounded, Jumps and Hit exist with the right types, yet they keep
    // their defaults because only Speed is listed.
    const GEAnimator::ParameterList list{"Speed"};
    GEAnimator::UpdateAnimatorBool(Anim, "Grounded", true, list);   // the controller has it, the list does not
    GEAnimator::UpdateAnimatorFloat(Anim, "Speed", 2.5f, list);
    GEAnimator::UpdateAnimatorInteger(Anim, "Jumps", 3, list);
    GEAnimator::SetAnimatorTrigger(Anim, "Hit", list);
    EXPECT_FALSE(Anim->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(Anim->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(Anim->GetInteger("Jumps"), 0);
    // A trigger's pending state is read through GetBool, so false means that it was never set.
    EXPECT_FALSE(Anim->GetBool("Hit"));
}

TEST_F(GEAnimatorTest, IfExistsSettersSkipMissingAndMistypedParameters) {
    GEAnimator::UpdateAnimatorFloatIfExists(Anim, "Grounded", 1.0f);   // a bool
    GEAnimator::UpdateAnimatorBoolIfExists(Anim, "Speed", true);       // a float
    GEAnimator::UpdateAnimatorTriggerIfExists(Anim, "Grounded");        // a bool, not a trigger
    // The defaults are still there: the mistyped calls neither changed the parameter nor converted
    // the value, so 1.0 did not become true.
    EXPECT_FALSE(Anim->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(Anim->GetFloat("Speed"), 0.0f);
    GEAnimator::UpdateAnimatorIntegerIfExists(Anim, "Jumps", 2);
    GEAnimator::SetAnimatorTriggerIfExists(Anim, "Hit");
    EXPECT_EQ(Anim->GetInteger("Jumps"), 2);
    EXPECT_TRUE(Anim->GetBool("Hit"));
    // No animator: nothing to do, nothing to crash on.
    GEAnimator::UpdateAnimatorBool(nullptr, "Grounded", true);
    GEAnimator::UpdateAnimatorBoolIfExists(nullptr, "Grounded", true);
}

class AnimationAutoDestroyTest : public ::testing::Test {
protected:
    // An effect named `name`, with an animator playing a state of `length` s when `length` is positive.
    GameObject& Effect(const std::string& name, float length) {
        // The object wakes when the batch ends on return, with the animator and its controller
        // already in place for the clean-up component to measure.
        platform::Engine::CreationBatch batch(World.Engine());
        GameObject& o = World.Create(name);
        if (length > 0) {
            auto& animator = o.AddComponent<Animator>();
            auto controller = AnimatorController::Create();
            controller->AddState("Burst", length);
            animator.Controller = controller;
        }
        o.AddComponent<AnimationAutoDestroy>();
        return o;
    }
    // The reference does not keep its object alive and reads as null once the object is destroyed,
    // so it can be asked safely after the effect has gone.
    static bool Alive(const platform::Ref<GameObject>& o) { return o.Get() != nullptr; }
    tesmora::test::TestWorld World;
};

TEST_F(AnimationAutoDestroyTest, AnEffectGoesOnceItsAnimationAndTheDelayAreOver) {
    platform::Ref<GameObject> effect = &Effect("Spark", 0.5f);
    // The animation's 0.5 s and the default delay of 0.1 s make 0.6 s. The effect must still be
    // there at 0.55 s and be gone at 0.65 s.
    World.StepSeconds(0.55f);
    EXPECT_TRUE(Alive(effect)) << "0.5 s of animation and 0.1 s of delay";
    World.StepSeconds(0.1f);
    EXPECT_FALSE(Alive(effect));
}

TEST_F(AnimationAutoDestroyTest, WithoutAnAnimationToMeasureAnEffectGoesAfterTheDelayAndItIsSaidOnce) {
    // Named afresh per run: the warning is said once per name for the whole process.
    static int run = 0;
    const std::string name = "Puff Without Animator " + std::to_string(++run);
    platform::LogCapture log;
    platform::Ref<GameObject> bare = &Effect(name, 0);
    // A second object with the same name must go on time as well, but without a second warning.
    platform::Ref<GameObject> again = &Effect(name, 0);
    platform::Ref<GameObject> stateless;
    {
        platform::Engine::CreationBatch batch(World.Engine());
        GameObject& o = World.Create("Puff With An Empty Animator " + std::to_string(run));
        // This animator has no controller, so there is again nothing to measure. Its own delay of
        // 0.3 s shows that the field is used and not a fixed fallback.
        o.AddComponent<Animator>();
        o.AddComponent<AnimationAutoDestroy>().DestroyDelay = 0.3f;
        stateless = &o;
    }
    // The checks fall at 0.05 s, 0.15 s and 0.35 s: before both delays, between the 0.1 s and the
    // 0.3 s one, and after both.
    World.StepSeconds(0.05f);
    EXPECT_TRUE(Alive(bare));
    World.StepSeconds(0.1f);
    EXPECT_FALSE(Alive(bare));
    EXPECT_FALSE(Alive(again));
    EXPECT_TRUE(Alive(stateless));
    World.StepSeconds(0.2f);
    EXPECT_FALSE(Alive(stateless));
    // Three effects but two names: the two bare ones share a warning and the one with the empty
    // animator has its own.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2) << "one per effect name";
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning, "\"" + name + "\""));
}

// Which targets each operation touches, on a desktop and on a touch device.
class ProcessOnPlatformTest : public ::testing::TestWithParam<bool> {
protected:
    // The touch flag is shared by the whole process. The initialiser saves the old value before
    // the body overwrites it, and the destructor puts it back for the tests that follow.
    ProcessOnPlatformTest() : _wasSupported(platform::Touches::Current().Supported()) {
        platform::Touches::Current().SetSupported(GetParam());
    }
    ~ProcessOnPlatformTest() override { platform::Touches::Current().SetSupported(_wasSupported); }
    tesmora::test::TestWorld World;

private:
    bool _wasSupported;
};

TEST_P(ProcessOnPlatformTest, MobileOperationsActOnlyOnTouchDevicesAndOtherOperationsOnlyElsewhere) {
    const bool touch = GetParam();
    // References that turn null when their target is destroyed, so one pair can tell destroyed,
    // disabled and untouched apart.
    struct Targets {
        platform::Ref<GameObject> Self;
        platform::Ref<platform::Image> Component;
    };
    using Op = void (*)(ProcessOnPlatform&, platform::Image&);
    // ActsOnTouch names the kind of device on which the operation has an effect; on the other kind
    // it must change nothing. OnSelf and Destroys choose which of the four checks at the end
    // applies.
    struct Case {
        const char* Name;
        bool ActsOnTouch;
        bool OnSelf;
        bool Destroys;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        Op Run;
    };
    const Case cases[] = {
        {"DestroyComponentOnMobilePlatform", true, false, true,
         [](ProcessOnPlatform& p, platform::Image& c) { p.DestroyComponentOnMobilePlatform(&c); }},
        {"DestroyComponentOnOtherPlatform", false, false, true,
         [](ProcessOnPlatform& p, platform::Image& c) { p.DestroyComponentOnOtherPlatform(&c); }},
        {"DisableComponentOnMobilePlatform", true, false, false,
         [](ProcessOnPlatform& p, platform::Image& c) { p.DisableComponentOnMobilePlatform(&c); }},
        {"DisableComponentOnOtherPlatform", false, false, false,
         [](ProcessOnPlatform& p, platform::Image& c) { p.DisableComponentOnOtherPlatform(&c); }},
        {"DestroySelfOnMobilePlatform", true, true, true,
         [](ProcessOnPlatform& p, platform::Image&) { p.DestroySelfOnMobilePlatform(); }},
        {"DestroySelfOnOtherPlatform", false, true, true,
         [](ProcessOnPlatform& p, platform::Image&) { p.DestroySelfOnOtherPlatform(); }},
        {"DisableSelfOnMobilePlatform", true, true, false,
         [](ProcessOnPlatform& p, platform::Image&) { p.DisableSelfOnMobilePlatform(); }},
        {"DisableSelfOnOtherPlatform", false, true, false,
         [](ProcessOnPlatform& p, platform::Image&) { p.DisableSelfOnOtherPlatform(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Targets t;
        {
            // Ending this scope wakes the object. The operation has to be bound before that, or
            // OnAwake would have run without it.
            platform::Engine::CreationBatch batch(World.Engine());
            GameObject& o = World.Create(c.Name);
            auto& image = o.AddComponent<platform::Image>();
            auto& hook = o.AddComponent<ProcessOnPlatform>();
            // Bound as content binds it: run once when the object is created.
            hook.OnAwake.Add(hook, [&hook, &image, run = c.Run] { run(hook, image); });
            t = {&o, &image};
        }
        World.Step();
        // The operation acts when its kind of device is the present one: a mobile operation on
        // touch, or an other-platform operation on a desktop. On a desktop
        // DestroySelfOnMobilePlatform gives true == false, so the object must survive.
        const bool acts = c.ActsOnTouch == touch;
        if (c.OnSelf && c.Destroys) {
            EXPECT_EQ(t.Self.Get() == nullptr, acts);
        } else if (c.OnSelf) {
            // Disabling must leave the object in existence. This stops the test before the next
            // line follows a null reference.
            ASSERT_NE(t.Self.Get(), nullptr);
            EXPECT_EQ(t.Self->ActiveSelf(), !acts);
        } else if (c.Destroys) {
            EXPECT_EQ(t.Component.Get() == nullptr, acts);
        } else {
            // As above, a disabled component is switched off but still there, which also keeps the
            // next line from following a null reference.
            ASSERT_NE(t.Component.Get(), nullptr);
            EXPECT_EQ(t.Component->IsEnabled(), !acts);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Device, ProcessOnPlatformTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs by device, so a failure reads Touch or Desktop
                             // instead of an index.
                             return info.param ? std::string("Touch") : std::string("Desktop");
                         });

TEST(ProcessOnPlatformDevice, ADesktopWithoutTouchIsNotATouchDevice) {
    tesmora::test::TestWorld world;
    // This test has no fixture to restore the shared flag, so it saves the value here and puts it
    // back at the end. The checks between are EXPECTs, which do not leave the function early.
    const bool was = platform::Touches::Current().Supported();
    platform::Touches::Current().SetSupported(false);
    auto& hook = world.CreateWith<ProcessOnPlatform>("Hook");
    EXPECT_FALSE(hook.IsTouchDevice());
    platform::Touches::Current().SetSupported(true);
    // A fresh hook is made after the flag has changed, so the check does not depend on whether the
    // first one would notice the change.
    auto& later = world.CreateWith<ProcessOnPlatform>("Later Hook");
    EXPECT_TRUE(later.IsTouchDevice());
    platform::Touches::Current().SetSupported(was);
}

}  // namespace
