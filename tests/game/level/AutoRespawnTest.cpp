// Auto-respawn: an object whose health hands it the kill hides its parts and comes back on its timer with its
// effect, or, without a timer, is switched off and comes back only when the player respawns at its checkpoint.

#include "game/level/AutoRespawn.h"

#include <gtest/gtest.h>

#include <string>

#include "game/character/abilities/Health.h"
#include "game/level/CheckPoint.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "tests/game/character/abilities/SeamRecorders.h"
#include "tests/game/level/LevelTestScene.h"

namespace {

using GameEngine::AutoRespawn;
using GameEngine::Character;
using GameEngine::Health;
using platform::Vector3;

// Any other component of the object: the hiding switches it off, the revival back on.
class Part : public platform::Component {};

// Fixture that builds a killable object in the level scene and counts its revivals. The tests kill
// it through its health, then read which components are enabled, whether the object is active,
// where it stands and what effect or sound came with the return.
class AutoRespawnTest : public ::testing::Test, public tesmora::test::LevelScene {
protected:
    // Plain pointers to one object and its components, which the object owns; they must not be
    // used once it is destroyed.
    struct Hazard {
        platform::GameObject* Object;
        platform::BoxCollider* Box;
        Health* Life;
        Part* Other;
        AutoRespawn* Respawn;
    };
    // A non-character object with a health (so a kill ends in its destruction step) and an auto-respawn.
    Hazard MakeHazard(float duration, Vector3 position = {0, 3, 0}) {
        // Holds back the waking of the new components until the function returns, so the settings
        // below are in place by then.
        platform::Engine::CreationBatch batch(Engine());
        platform::GameObject& o = Create("Hazard");
        o.GetTransform().SetPosition(position);
        // Braced initialisers run from left to right, so the components are added in field order
        // with AutoRespawn last.
        Hazard h{&o, &o.AddComponent<platform::BoxCollider>(), &o.AddComponent<Health>(), &o.AddComponent<Part>(),
                 &o.AddComponent<AutoRespawn>()};
        // A duration of 0 means no timer: the object then waits for a call that revives it.
        h.Respawn->AutoRespawnDuration = duration;
        // Set for untimed objects too, so that finding no effect after their revival means it was
        // held back, not that none was configured.
        h.Respawn->RespawnEffect.Name = EffectTemplateName;
        h.Respawn->OnRevive.Add(o, [this] { ++revivals; });
        return h;
    }

    int revivals = 0;
};

TEST_F(AutoRespawnTest, ATimedObjectHidesItsPartsAndComesBackOnTheFirstFrameAfterItsDurationWithItsEffect) {
    Hazard h = MakeHazard(3.0f);
    StepToGameTime(10.0);
    const double death = platform::Time::GameTimeExact();
    // No frame runs between the kill and the checks below, so the hiding has to happen within this
    // call.
    h.Life->Kill(true);

    EXPECT_TRUE(h.Object->ActiveSelf()) << "a timed object stays active, only its parts hide";
    EXPECT_FALSE(h.Box->IsEnabled());
    EXPECT_FALSE(h.Other->IsEnabled());
    EXPECT_FALSE(h.Life->IsEnabled());
    // The respawn component leaves itself out of the hiding, as it still has to bring the others
    // back.
    EXPECT_TRUE(h.Respawn->IsEnabled());
    EXPECT_TRUE(h.Respawn->Reviving());

    double back = -1.0;
    // The negative value marks "not back yet", and the limit of 600 frames ends the loop if the
    // object never returns.
    for (int i = 0; i < 600 && back < 0.0; ++i) {
        Step(1);
        if (h.Box->IsEnabled()) back = platform::Time::GameTimeExact();
    }
    // Back on the first frame whose clock is past death + duration, not on the frame that reaches it.
    EXPECT_GT(back, death + 3.0);
    // The frame before must not be past the due time. For a death at 10.0, back is above 13.0 and
    // back - Dt at most 13.0; the 1e-9 absorbs rounding in the summed frame times.
    EXPECT_LE(back - Dt, death + 3.0 + 1e-9);
    EXPECT_TRUE(h.Other->IsEnabled());
    EXPECT_TRUE(h.Life->IsEnabled());
    EXPECT_FALSE(h.Respawn->Reviving());
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_TRUE((FindEffect()->GetTransform().Position() - Vector3(0, 3, 0)).Magnitude() < 1e-4f);
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(h.Life->CurrentHealth, h.Life->InitialHealth);
}

// The respawn sound goes with the respawn effect: only a timed comeback plays it.
TEST_F(AutoRespawnTest, OnlyATimedComebackPlaysTheRespawnSoundAtTheObject) {
    for (float duration : {2.0f, 0.0f}) {
        SCOPED_TRACE(duration);
        // Made anew in each pass, so the untimed case does not see the sound of the timed one.
        tesmora::test::SoundRecorder sounds;
        Hazard h = MakeHazard(duration, {1, 3, 0});
        h.Respawn->RespawnSfx.Path = "back.wav";
        h.Respawn->RespawnSfxVolume = 0.6f;
        Step(1);
        h.Life->Kill(true);
        StepSeconds(duration + 0.5f);
        // Nothing brings an untimed object back by itself, so it is revived by hand. The empty
        // sound list then speaks of a real comeback, not of an object still off.
        if (duration == 0.0f) h.Respawn->Revive();
        if (duration > 0.0f) {
            ASSERT_EQ(sounds.Requests.size(), 1u);
            EXPECT_EQ(sounds.Requests[0].Clip, "back.wav");
            EXPECT_FLOAT_EQ(sounds.Requests[0].Volume, 0.6f);
            EXPECT_TRUE((sounds.Requests[0].Position - Vector3(1, 3, 0)).Magnitude() < 1e-4f);
        } else {
            EXPECT_TRUE(sounds.Requests.empty());
            EXPECT_TRUE(h.Object->ActiveSelf());
        }
    }
}

TEST_F(AutoRespawnTest, WithoutATimerTheObjectIsOffUntilThePlayerRespawnsAtItsCheckpoint) {
    Hazard h = MakeHazard(0.0f, {0, 0, 7});
    GameEngine::CheckPoint& checkpoint = MakeCheckPoint({0, 0, 5});
    Character& player = MakeBody(Character::CharacterTypes::Player, {0, 0, 20}, "Player");
    // This link is how the checkpoint's SpawnPlayer reaches the object.
    checkpoint.AssignObjectToCheckPoint(*h.Respawn);
    Step(1);

    h.Life->Kill(true);
    EXPECT_FALSE(h.Object->ActiveSelf());
    StepSeconds(30.0f);
    EXPECT_FALSE(h.Object->ActiveSelf()) << "no timer: it waits for the player";

    checkpoint.SpawnPlayer(player);
    EXPECT_TRUE(h.Object->ActiveSelf());
    EXPECT_EQ(h.Life->CurrentHealth, h.Life->InitialHealth);
    EXPECT_EQ(revivals, 1);
    Step(1);
    EXPECT_EQ(EffectCount(), 0) << "the revival with the player has no effect";
}

TEST_F(AutoRespawnTest, OnThePlayersRespawnItRevivesAndMovesBackOnlyWhenSetTo) {
    struct Case {
        bool RespawnOnPlayerRespawn;
        bool Reposition;
    };
    // The two settings are independent. With respawn off and reposition on, the object stays
    // inactive and uncounted, yet moves from (9, 0, 9) back to (1, 0, 1).
    for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("respawn ") + (c.RespawnOnPlayerRespawn ? "on" : "off") + ", reposition " +
                     (c.Reposition ? "on" : "off"));
        // All four passes share one fixture, so the count has to start again for each.
        revivals = 0;
        Hazard h = MakeHazard(0.0f, {1, 0, 1});
        h.Respawn->RespawnOnPlayerRespawn = c.RespawnOnPlayerRespawn;
        h.Respawn->RepositionToInitOnPlayerRespawn = c.Reposition;
        Step(1);  // starts: remembers where it is
        // Moved away after its start, so that going back and staying put give different positions.
        h.Object->GetTransform().SetPosition({9, 0, 9});
        h.Life->Kill(true);

        Character& player = MakeBody(Character::CharacterTypes::Player, {0, 0, 0}, "Player");
        GameEngine::CheckPoint& checkpoint = MakeCheckPoint({0, 0, 0});
        // Called directly, without assigning the object to the checkpoint, so only the object's
        // own settings decide the outcome.
        h.Respawn->OnPlayerRespawn(checkpoint, player);
        EXPECT_EQ(h.Object->ActiveSelf(), c.RespawnOnPlayerRespawn);
        EXPECT_EQ(revivals, c.RespawnOnPlayerRespawn ? 1 : 0);
        const Vector3 expected = c.Reposition ? Vector3(1, 0, 1) : Vector3(9, 0, 9);
        EXPECT_TRUE((h.Object->GetTransform().Position() - expected).Magnitude() < 1e-4f);
        // Clears this pass's objects, so the next one does not build a second player beside the
        // first.
        for (platform::GameObject* o : {h.Object, &player.GetGameObject(), &checkpoint.GetGameObject()})
            platform::GameObject::Destroy(*o);
        Step(1);
    }
}

}  // namespace
