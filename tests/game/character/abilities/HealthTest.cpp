/*
 * Checks what hit points do on an object: damage, healing, flicker, death, delayed switch-off and
 * revival, first on plain objects and then on characters. A test builds an object with its Health
 * settings in place, steps the scene so the component is running, then hits or kills it and reads
 * the health, the notices and the bus records straight away or after more frames. Bus listeners
 * and counters have to be set up before the hit, since they hear only what is raised after they
 * join. The last two tests need no scene: they drive a bare notice to pin down who is called when
 * subscribers leave.
 */
#include "game/character/abilities/Health.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/abilities/Character.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/StateChangeEvent.h"
#include "game/core/events/DamageTakenEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "platform/device/NullVibrationBackend.h"
#include "platform/device/Vibration.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/game/character/abilities/LifeTestScene.h"
#include "tests/support/ShippedContent.h"

namespace {

using GameEngine::Character;
using GameEngine::DamageTakenEvent;
using GameEngine::EnginePointsEvent;
using GameEngine::EventListener;
using GameEngine::EventManager;
using GameEngine::Health;
using platform::Color;
using platform::GameObject;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using Conditions = GameEngine::CharacterStates::CharacterConditions;
using ConditionChange = GameEngine::StateChangeEvent<Conditions>;

// Hears one record type on the bus for as long as it lives.
template <class T>
struct Heard : EventListener<T> {
    std::vector<T> Records;
    // Joining happens on construction, so where a test declares the listener decides which records
    // it can contain.
    Heard() { EventManager::AddListener<T>(*this); }
    ~Heard() override { EventManager::RemoveListener<T>(*this); }
    void OnKelEvent(T record) override { Records.push_back(std::move(record)); }
};

// Counts one health notice.
struct Counter {
    int Count = 0;
    // The callback holds a pointer to this counter and nothing here unsubscribes it, so the
    // counter must neither move nor be destroyed while the notice can still be invoked.
    void Listen(Health::Notification& notice) {
        notice.Subscribe(this, [this] { ++Count; });
    }
};

class HealthTest : public ::testing::Test {
protected:
    // Declared before Scene, so it is constructed first and destroyed last.
    tesmora::test::ShippedContent _content;

    // A plain object with hit points (no character): a crate, a switch. `configure` runs before it wakes.
    Health& Thing(std::function<void(Health&)> configure = {}) {
        // Stays open until the function returns, which is after `configure` has run; created
        // outside the batch, the object could wake with default settings.
        platform::Engine::CreationBatch batch(Scene.Engine());
        GameObject& o = Scene.Create("Thing");
        o.AddComponent<platform::BoxCollider>();
        auto& renderer = o.AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Cube);
        auto material = platform::Material::Create("Paint");
        material->SetMainColor(Paint);
        renderer.SetSharedMaterial(material);
        Health& h = o.AddComponent<Health>();
        if (configure) configure(h);
        return h;
    }
    // Reads the colour through the renderer that Health itself flickers. The pointer is not
    // checked, so this needs an object with a renderer, and callers step the scene first.
    Color ColorOf(Health& h) { return h.FlickerRenderer()->GetMaterial()->MainColor(); }

    // Has to differ from Health::FlickerColor, or the flicker checks could not tell the two states
    // apart.
    static constexpr Color Paint{0.2f, 0.5f, 1.0f, 1.0f};
    LifeScene Scene;

private:
};

// From the default 10 hit points, 3 damage leaves 7, 10 leaves exactly 0, and 15 would give -5 but
// ends at 0. The last two must each raise one death notice.
TEST_F(HealthTest, DamageTakesHitPointsAndNeverLeavesThemBelowZero) {
    struct Case {
        int Damage;
        int Left;
        bool Dies;
    };
    for (const Case& c : {Case{3, 7, false}, Case{10, 0, true}, Case{15, 0, true}}) {
        SCOPED_TRACE(c.Damage);
        // Each case gets a scene and a bus listener of its own, so the expected single record
        // cannot be mixed with one from the case before.
        LifeScene scene;
        Heard<DamageTakenEvent> heard;
        GameObject& o = scene.Create("Thing");
        Health& h = o.AddComponent<Health>();
        h.DestroyOnDeath = false;
        GameObject& attacker = scene.Create("Attacker");
        scene.Step();
        Counter deaths;
        deaths.Listen(h.OnDeath);

        h.Damage(c.Damage, &attacker, 0.0f, 0.0f);

        EXPECT_EQ(h.CurrentHealth, c.Left);
        EXPECT_EQ(deaths.Count, c.Dies ? 1 : 0);
        ASSERT_EQ(heard.Records.size(), 1u);
        const DamageTakenEvent& e = heard.Records[0];
        // The object carries no Character, so the record names none.
        EXPECT_EQ(e.AffectedCharacter.Get(), nullptr);
        EXPECT_EQ(e.Instigator.Get(), &attacker);
        EXPECT_EQ(e.PreviousHealth, 10.0f);
        // The record carries the damage asked for, not the health really lost: a hit of 15 reports
        // 15 with health going from 10 to 0, so previous minus damage need not equal current.
        EXPECT_EQ(e.DamageCaused, static_cast<float>(c.Damage));
        EXPECT_EQ(e.CurrentHealth, static_cast<float>(c.Left));
    }
}

TEST_F(HealthTest, HitListenersSeeTheHealthBeforeItIsClamped) {
    Health& h = Thing();
    Scene.Step();
    // A value no hit here can produce, so a listener that is not called fails the check.
    int seen = 99;
    // Pins the order inside Damage: subtract, notify, then clamp. The listener sees 10 - 15 = -5,
    // while the caller finds 0 once Damage has returned.
    h.OnHit.Subscribe(this, [&] { seen = h.CurrentHealth; });
    h.Damage(15, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(seen, -5);
    EXPECT_EQ(h.CurrentHealth, 0);
}

TEST_F(HealthTest, InvulnerabilityBlocksDamageForItsDurationAndNoLonger) {
    Heard<DamageTakenEvent> heard;
    Health& h = Thing();
    Scene.Step();
    Counter hits;
    hits.Listen(h.OnHit);

    // The last two arguments are the lengths of the flicker and of the invincibility, in seconds.
    // The flicker ends after 0.1 s, well before the check at 0.4 s, while the 0.5 s window is
    // still open.
    h.Damage(1, nullptr, 0.1f, 0.5f);
    EXPECT_EQ(h.CurrentHealth, 9);
    EXPECT_TRUE(h.Invulnerable);

    // 0.4 s later, still inside the window: the hit is ignored entirely (no notice, no event, no flicker).
    Scene.StepSeconds(0.4f);
    // The first hit's flicker must be over here; otherwise the colour check after the blocked hit
    // would prove nothing.
    ASSERT_EQ(ColorOf(h), Paint);
    h.Damage(1, nullptr, 0.1f, 0.5f);
    EXPECT_EQ(h.CurrentHealth, 9);
    EXPECT_EQ(hits.Count, 1);
    EXPECT_EQ(heard.Records.size(), 1u);
    EXPECT_EQ(ColorOf(h), Paint);

    // Past 0.5 s the next hit counts again.
    Scene.StepSeconds(0.15f);
    // 0.4 + 0.15 = 0.55 s have passed since the first hit. The blocked hit asked for 0.5 s too, so
    // this also shows that it did not extend the window.
    EXPECT_FALSE(h.Invulnerable);
    h.Damage(1, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(h.CurrentHealth, 8);
    EXPECT_EQ(hits.Count, 2);
    EXPECT_EQ(heard.Records.size(), 2u);
}

TEST_F(HealthTest, AnObjectWithoutInitialHealthIsKilledByEveryHit) {
    Health& h = Thing([](Health& x) {
        x.InitialHealth = 0;
        x.DestroyOnDeath = false;
    });
    Scene.Step();
    Counter deaths;
    deaths.Listen(h.OnDeath);
    // Each death switches damage off; what lets the next hit in is the end of the hit's own invincibility.
    for (int i = 0; i < 3; ++i) {
        // The 0.1 s window closes within the 0.2 s stepped after each hit, so all three hits land
        // and each one kills.
        h.Damage(1, nullptr, 0.0f, 0.1f);
        Scene.StepSeconds(0.2f);
    }
    EXPECT_EQ(deaths.Count, 3);
    EXPECT_EQ(h.CurrentHealth, 0);

    // With hit points, a dead object ignores further hits.
    Health& other = Thing([](Health& x) { x.DestroyOnDeath = false; });
    Scene.Step();
    Counter otherDeaths;
    otherDeaths.Listen(other.OnDeath);
    other.Damage(20, nullptr, 0.0f, 0.0f);
    // Both hits ask for no invincibility, so no timed window ends in between to let damage in
    // again, and the count stays at 1.
    other.Damage(20, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(otherDeaths.Count, 1);
}

TEST_F(HealthTest, HealingStopsAtTheMaximum) {
    Health& h = Thing();
    Scene.Step();
    h.Damage(2, nullptr, 0.0f, 0.0f);
    ASSERT_EQ(h.CurrentHealth, 8);
    // 8 + 5 would be 13 and stops at 10. Below the maximum the amount is added in full: 10 - 7 =
    // 3, then 3 + 2 = 5.
    h.GetHealth(5, nullptr);
    EXPECT_EQ(h.CurrentHealth, 10);
    h.Damage(7, nullptr, 0.0f, 0.0f);
    h.GetHealth(2, nullptr);
    EXPECT_EQ(h.CurrentHealth, 5);
    // Twelve differs from the starting 10, so the check tells a refill to the maximum from a
    // return to the starting health.
    h.MaximumHealth = 12;
    h.ResetHealthToMaxHealth();
    EXPECT_EQ(h.CurrentHealth, 12);
}

TEST_F(HealthTest, TheHitFlickerAlternatesEveryFiftiethOfASecondAndEndsOnThePaint) {
    Health& h = Thing();
    Scene.Step();
    h.Damage(1, nullptr, 0.3f, 0.0f);
    EXPECT_EQ(ColorOf(h), Health::FlickerColor);
    // Record the colour frame by frame over the flicker's 0.3 s: it shows each colour for 0.05 s, which at 60
    // frames/s is 3 frames (4 when the wait's end falls a hair after the third frame).
    std::vector<int> runs{1};
    Color last = ColorOf(h);
    // 18 frames at 60 frames/s cover the flicker's 0.3 s.
    for (int frame = 0; frame < 18; ++frame) {
        Scene.Step();
        const Color now = ColorOf(h);
        ASSERT_TRUE(now == Paint || now == Health::FlickerColor);
        if (now == last) ++runs.back();
        else runs.push_back(1);
        last = now;
    }
    // 19 samples in runs of at most 4 make at least 5 runs, so fewer than 4 means the colour got
    // stuck.
    ASSERT_GE(runs.size(), 4u);
    // The last run is left out, as the recording may cut it short.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        EXPECT_GE(runs[i], 3) << "run " << i;
        EXPECT_LE(runs[i], 4) << "run " << i;
    }
    Scene.StepSeconds(0.2f);
    EXPECT_EQ(ColorOf(h), Paint);
    // Further frames catch a late toggle that would leave the object in the flicker colour.
    Scene.Step(10);
    EXPECT_EQ(ColorOf(h), Paint);
}

TEST_F(HealthTest, AnObjectDiesWithItsEffectsPointsAndVibrationAndComesBackOnRevive) {
    auto backend = std::make_unique<platform::NullVibrationBackend>(true);
    // Taken before the backend is moved into Vibration, which owns it from then on; the reference
    // holds only while that backend stays installed.
    platform::NullVibrationBackend& device = *backend;
    platform::Vibration::Current()->SetBackend(std::move(backend));
    Heard<EnginePointsEvent> points;
    auto triggers = platform::AnimatorController::Create();
    triggers->AddTrigger("Damage").AddTrigger("Death");

    Health& h = Thing([&](Health& x) {
        x.DestroyOnDeath = false;
        x.DamageEffect = {"HitSpark"};
        x.DeathEffect = {"DeathBurst"};
        x.PointsWhenDestroyed = 50;
        x.VibrateOnDeath = true;
        x.GetGameObject().AddComponent<platform::Animator>().Controller = triggers;
        // Position and scale differ from the defaults, so the effect checks cannot pass for an
        // effect left at the origin at unit size.
        x.GetTransform().SetPosition({3, 1, 2});
        x.GetTransform().SetLocalScale({2, 2, 2});
    });
    Scene.Step();
    Counter deaths, revivals;
    deaths.Listen(h.OnDeath);
    revivals.Listen(h.OnRevive);
    auto* animator = h.GetGameObject().GetComponent<platform::Animator>();

    // Leaves 6 of 10: the hit effect and the Damage trigger appear, while the Death trigger and
    // the vibration must wait for the fatal hit.
    h.Damage(4, nullptr, 0.0f, 0.0f);
    GameObject* spark = GameObject::Find("HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(Vector3::Approximately(spark->GetTransform().Position(), {3, 1, 2}));
    EXPECT_TRUE(animator->GetBool("Damage"));
    EXPECT_FALSE(animator->GetBool("Death"));
    EXPECT_EQ(device.PulseCount(), 0);

    h.Damage(10, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(h.CurrentHealth, 0);
    EXPECT_EQ(deaths.Count, 1);
    GameObject* burst = GameObject::Find("DeathBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(Vector3::Approximately(burst->GetTransform().Position(), {3, 1, 2}));
    EXPECT_TRUE(Vector3::Approximately(burst->GetTransform().LocalScale(), {2, 2, 2}));
    ASSERT_EQ(points.Records.size(), 1u);
    EXPECT_EQ(points.Records[0].PointsMethod, GameEngine::PointsMethods::Add);
    EXPECT_EQ(points.Records[0].Points, 50);
    EXPECT_EQ(device.PulseCount(), 1);
    EXPECT_TRUE(animator->GetBool("Death"));
    // The fatal hit asked for no invincibility, so this flag comes from dying itself, and Revive
    // has to clear it.
    EXPECT_TRUE(h.Invulnerable);
    // Not destroyed on death: it stays where it is.
    Scene.Step(30);
    EXPECT_TRUE(h.GetGameObject().ActiveSelf());

    h.Revive();
    EXPECT_EQ(revivals.Count, 1);
    EXPECT_EQ(h.CurrentHealth, 10);
    EXPECT_FALSE(h.Invulnerable);
    h.Damage(3, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(h.CurrentHealth, 7);
}

TEST_F(HealthTest, DestroyOnDeathSwitchesTheObjectOffAfterTheDelay) {
    // The checks straddle the 1 s delay: still active at 0.9 s, off at 1.1 s.
    Health& h = Thing([](Health& x) { x.DelayBeforeDestruction = 1.0f; });
    Scene.Step();
    h.Kill(true);
    EXPECT_TRUE(h.DestructionPending());
    Scene.StepSeconds(0.9f);
    EXPECT_TRUE(h.GetGameObject().ActiveSelf());
    Scene.StepSeconds(0.2f);
    EXPECT_FALSE(h.GetGameObject().ActiveSelf());

    // Without a delay it happens at once.
    Health& now = Thing();
    Scene.Step();
    now.Kill(true);
    EXPECT_FALSE(now.GetGameObject().ActiveSelf());
}

TEST_F(HealthTest, ARevivedObjectStaysAlivePastItsOldDestructionTime) {
    Health& h = Thing([](Health& x) { x.DelayBeforeDestruction = 1.0f; });
    Scene.Step();
    h.Damage(20, nullptr, 0.0f, 0.0f);
    Scene.StepSeconds(0.5f);
    // Comes halfway through the 1 s delay. The object is then watched until 2 s after the hit, so
    // a countdown that was not cancelled would have switched it off.
    h.Revive();
    EXPECT_FALSE(h.DestructionPending());
    Scene.StepSeconds(1.5f);
    EXPECT_TRUE(h.GetGameObject().ActiveSelf());
    EXPECT_EQ(h.CurrentHealth, 10);
}

TEST_F(HealthTest, ADyingCharacterIsDeadWithoutCollisionsAndThrownByTheDeathForce) {
    Scene.Floor();
    CharacterParts c = Scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::AI, [](CharacterParts& p) {
        Health& h = p.Object->AddComponent<Health>();
        h.DestroyOnDeath = false;
        // Makes Revive put the character back where it started, which the position check after the
        // fall depends on.
        h.RespawnAtInitialLocation = true;
    }, false);
    Scene.Step(5);
    Health& h = *c.Object->GetComponent<Health>();
    // Joined after the settling frames, so the only change it can hold after the kill is the one
    // to Dead.
    Heard<ConditionChange> conditions;

    h.Kill(true);
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Dead);
    ASSERT_EQ(conditions.Records.size(), 1u);
    EXPECT_EQ(conditions.Records[0].NewState, Conditions::Dead);
    EXPECT_FALSE(c.Box->IsEnabled());
    EXPECT_EQ(c.Controller->PlatformMask.Value, 0);
    EXPECT_EQ(c.Controller->Speed(), Vector3(0, 10, 0));
    // With no collisions left it sinks through the floor (slowly: a dead character's speed is zeroed every frame
    // before gravity acts, so it falls 30 × dt² a frame).
    Scene.Step(60);
    // 30 / 60² is about 0.0083 a frame, or 0.5 over 60 frames: the feet go from 0.05 to roughly
    // -0.45.
    EXPECT_LT(c.Feet(), -0.2f);

    h.Revive();
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Normal);
    EXPECT_TRUE(c.Box->IsEnabled());
    EXPECT_NE(c.Controller->PlatformMask.Value, 0);
    EXPECT_EQ(c.Controller->Speed(), Vector3::Zero());
    EXPECT_TRUE(Vector3::Approximately(c.Object->GetTransform().Position(), {0, 0.05f, 0}));

    // A death that is not to be announced changes the condition silently.
    conditions.Records.clear();
    h.Kill(false);
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Dead);
    EXPECT_TRUE(conditions.Records.empty());
    // The silence covers that one change only; if the switch stayed off, later condition changes
    // would go unannounced too.
    EXPECT_TRUE(c.Body->ConditionState->TriggerEvents());
}

TEST_F(HealthTest, ACharactersFatalHitIsLeftToTheLevelManager) {
    // Without a level manager to carry out a character's death, a fatal hit only empties the health.
    Scene.Floor();
    CharacterParts c = Scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::Player,
                                           [](CharacterParts& p) { p.Object->AddComponent<Health>(); }, false);
    Scene.Step();
    Health& h = *c.Object->GetComponent<Health>();
    Counter deaths;
    deaths.Listen(h.OnDeath);
    // Health ends at 0 as on a plain object, but there is no death notice and the condition stays
    // Normal. Calling Kill directly, as the test above does, does not wait for a level manager.
    h.Damage(25, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(h.CurrentHealth, 0);
    EXPECT_EQ(deaths.Count, 0);
    EXPECT_EQ(c.Body->ConditionState->CurrentState(), Conditions::Normal);
}

TEST_F(HealthTest, ListenersLeavingDuringANoticeAreNotCalled) {
    Health::Notification notice;
    int first = 0, second = 0;
    // The counters' addresses serve as subscriber keys. The order matters: the first callback must
    // run before the second to remove it in the middle of the same Invoke.
    notice.Subscribe(&first, [&] {
        ++first;
        notice.Unsubscribe(&second);
    });
    notice.Subscribe(&second, [&] { ++second; });
    notice.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The one that left stays away; the one that made it leave is heard again.
    notice.Invoke();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

}  // namespace

TEST(HealthNotification, EverySubscriptionIsHeardAndASubscriberLeavesWithAllOfItsOwn) {
    Health::Notification notice;
    int first = 0, second = 0, other = 0;
    // Only the addresses identify the subscribers; both values are 0, so they play no part in
    // telling them apart.
    const int self = 0, someoneElse = 0;
    notice.Subscribe(&self, [&] { ++first; });
    notice.Subscribe(&someoneElse, [&] { ++other; });
    notice.Subscribe(&self, [&] { ++second; });   // a derived component joining under the same subscriber
    notice.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
    // One call removes both callbacks held under this key, taking the count from 3 to 1.
    notice.Unsubscribe(&self);
    EXPECT_FALSE(notice.IsSubscribed(&self));
    EXPECT_EQ(notice.Count(), 1);
    notice.Invoke();
    // Still 1 + 1 from the first round, as neither removed callback ran again.
    EXPECT_EQ(first + second, 2);
    EXPECT_EQ(other, 2);
}
