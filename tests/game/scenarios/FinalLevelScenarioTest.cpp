// The final level's ending, played on the level test scene with the default waits: when each step comes, what the
// music does (down to a tenth and back to what it was, even when the slider moved or the scaler is 0), where the
// reading's particles play, and that every character, the player the level manager made last included, stays
// stopped after the scenario gives input back.

#include "game/scenarios/FinalLevelScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/camera/CameraShake.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/sound/BackgroundMusic.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/character/abilities/SeamRecorders.h"
#include "tests/game/level/LevelTestScene.h"

using namespace GameEngine;
using tesmora::test::LevelNotices;
using tesmora::test::LevelScene;
using tesmora::test::SoundRecorder;

namespace {

constexpr const char* LibrarianTemplate = "ScenarioTestLibrarian";
constexpr const char* WalkerTemplate = "ScenarioTestWalker";
// With the defaults: 2 (read) + 1 (music down) + 2 (shake delay) + 3 (dispel) + 2 (music delay) + 2 (effect
// delay) = 12 s to the effect, 0.5 more to the librarian, 1 more to the dialogue: 13.5 s.
constexpr double ShakeAt = 5.0, StopAt = 8.0, MusicUpAt = 10.0, EffectAt = 12.0, LibrarianAt = 12.5;

// The constructor builds a scene with music, a camera, a spawn point and one scenario, then steps
// once so that the components have started. Tests that play the ending call Start() and move on to
// times counted from its result, usually checking just before and just after a step is due.
class FinalLevelScenarioTest : public ::testing::Test, public LevelScene {
protected:
    FinalLevelScenarioTest() {
        // Templates are written first because the scenario and the level manager refer to them
        // only by name.
        WriteTemplate(LibrarianTemplate, R"({"objects": [{"id": "l", "name": "Spawned Librarian"}]})");
        // A player with one ability, so "stopped" can be seen on it.
        WriteTemplate(WalkerTemplate, R"({"objects": [
  {"id": "player", "name": "Walker", "components": [
    {"type": "BoxCollider", "fields": {"Center": [0, 1, 0], "Size": [1, 2, 1]}},
    {"type": "CharacterControllerAbility", "fields": {"PlatformMask": ["Platforms"]}},
    {"type": "CharacterMovement"},
    {"type": "Character", "fields": {"CharacterType": "Player"}}
  ]}]})");
        music = &CreateWith<BackgroundMusic>("Background Music");
        // The known volume before the drop: the default tenth of it is 0.08, and 0.8 is what has
        // to come back.
        music->Source()->Volume = 0.8f;
        camera = &Create("Camera");
        camera->GetTransform().SetPosition({0, 12, -14});
        spawn = &Create("Spawn Point");
        // This differs from the scenario's own place at (0, 0, 2), so the librarian's position
        // shows which of the two was used.
        spawn->GetTransform().SetPosition({3, 0, 4});
        platform::GameObject& host = Create("Scenario");
        host.GetTransform().SetPosition({0, 0, 2});
        // The shake sits on the scenario's own object and is not assigned to any of its fields.
        shake = &host.AddComponent<CameraShake>();
        shake->CameraTransform = camera;
        // Shaking from 5 s to about 6 s leaves the check at 5.05 s well inside it.
        shake->ShakeDuration = 1.0f;
        scenario = &host.AddComponent<FinalLevelScenario>();
        // Each clip has a different name, so the recorder can tell which step made a sound and
        // when.
        scenario->MagicSfx.Path = "Magic.wav";
        scenario->BookReadStartSfx.Path = "ReadStart.wav";
        scenario->BookReadEndSfx.Path = "ReadEnd.wav";
        scenario->SpawnSfx.Path = "Spawn.wav";
        scenario->Librarian.Name = LibrarianTemplate;
        scenario->SpawnEffect.Name = EffectTemplateName;
        scenario->SpawnTransform = spawn;
        Step();
    }

    float Volume() const { return music->Source()->Volume; }
    double Start() {
        // The time is read before the call, so every offset in the tests counts from the moment of
        // starting.
        const double at = platform::Time::GameTimeExact();
        scenario->StartScenario();
        return at;
    }
    // Counts the abilities that are switched on, passing over empty entries. A stopped character
    // gives 0.
    static int EnabledAbilities(const Character& character) {
        int n = 0;
        for (const auto& ability : character.Abilities())
            if (ability.Get() && ability->IsEnabled()) ++n;
        return n;
    }

    BackgroundMusic* music = nullptr;
    platform::GameObject* camera = nullptr;
    platform::GameObject* spawn = nullptr;
    CameraShake* shake = nullptr;
    FinalLevelScenario* scenario = nullptr;
};

}  // namespace

TEST_F(FinalLevelScenarioTest, EachStepComesAtItsTimeAndInputComesBackOnlyWithTheDialoguesEnd) {
    SoundRecorder sounds;
    LevelNotices notices;
    const double t0 = Start();
    // No frame has passed since Start(), so the notice has to be sent within StartScenario()
    // itself.
    EXPECT_EQ(notices.Count(LevelNotices::Name(EngineEventTypes::ScenarioStarted)), 1);

    StepToGameTime(t0 + ShakeAt - 0.1);
    EXPECT_FALSE(shake->IsShaking());
    StepToGameTime(t0 + ShakeAt + 0.05);
    EXPECT_TRUE(shake->IsShaking()) << "the magic shakes the camera 5 s in";

    StepToGameTime(t0 + EffectAt - 0.05);
    EXPECT_EQ(EffectCount(), 0);
    StepToGameTime(t0 + EffectAt + 0.05);
    EXPECT_EQ(EffectCount(), 1) << "the effect comes 12 s in";
    EXPECT_EQ(scenario->SpawnedLibrarian(), nullptr) << "and the librarian half a second after it";
    StepToGameTime(t0 + LibrarianAt + 0.05);
    // This must stop the test if she is missing, since the next line reads her position.
    ASSERT_NE(scenario->SpawnedLibrarian(), nullptr);
    const platform::Vector3 at = scenario->SpawnedLibrarian()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 4.0f) << "she stands on the spawn point";

    // The reading's sounds at 3 s and 13 s, the magic with the shake, the spawn sound with the effect.
    StepToGameTime(t0 + 14.0);
    struct Expected {
        const char* Clip;
        double At;
    };
    for (const Expected& e : {Expected{"ReadStart.wav", 3.0}, Expected{"Magic.wav", ShakeAt},
                              Expected{"Spawn.wav", EffectAt}, Expected{"ReadEnd.wav", 13.0}}) {
        const SoundRecorder::Heard* heard = sounds.Find(e.Clip);
        ASSERT_NE(heard, nullptr) << e.Clip;
        // Waits end on whole frames, so a sound may come slightly late; one and a half frames
        // allow for that but not for a wrong delay.
        EXPECT_NEAR(heard->GameTime - t0, e.At, 1.5 * Dt) << e.Clip;
    }
    EXPECT_EQ(notices.Count(LevelNotices::Name(EngineEventTypes::ScenarioEnded)), 0)
        << "nothing gives input back before the dialogue ends";
    // The call ends the dialogue directly, and the notice is expected at once, without another
    // step.
    scenario->EndDialogue();
    EXPECT_EQ(notices.Count(LevelNotices::Name(EngineEventTypes::ScenarioEnded)), 1);
}

TEST_F(FinalLevelScenarioTest, TheMusicComesBackToTheVolumeItHadBeforeTheDrop) {
    struct Case {
        const char* Why;
        float Scaler;
        float SliderDuringDrop;   // < 0: left alone
        float Down;               // the volume while the music is down
    };
    // With a scaler of 0, getting the old volume back by dividing would give no finite number. In
    // the last case the slider's 0.5 holds while the music is down, yet the return goes to 0.8, so
    // the volume from before the drop is what counts.
    for (const Case& c : {Case{"a tenth of 0.8", 0.1f, -1.0f, 0.08f},
                          Case{"a scaler of 0 silences it and divides nothing by it", 0.0f, -1.0f, 0.0f},
                          Case{"the slider moved to 0.5 while it was down", 0.1f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.Why);
        // Each round starts from the same volume, whatever the last one left behind.
        music->Source()->Volume = 0.8f;
        // Each round has a scenario of its own, with only the scaler changed. The fixture's
        // scenario is never started here, so it doesn't compete for the volume.
        platform::GameObject& host = Create("Music Scenario");
        auto& own = host.AddComponent<FinalLevelScenario>();
        own.BackgroundMusicVolumeScaler = c.Scaler;
        Step();
        const double t0 = platform::Time::GameTimeExact();
        own.StartScenario();
        // The drop starts at 2 s and lasts 1 s, so this is its middle. Only the bounds are
        // checked, which leaves the shape of the fade open.
        StepToGameTime(t0 + 2.0 + 0.5);
        EXPECT_LT(Volume(), 0.8f) << "halfway down";
        EXPECT_GT(Volume(), c.Scaler * 0.8f);
        StepToGameTime(t0 + 3.05);
        EXPECT_NEAR(Volume(), 0.8f * c.Scaler, 1e-4f) << "down after 1 s";
        // Moved only once the drop is complete, so no running fade can overwrite it.
        if (c.SliderDuringDrop >= 0.0f) music->Source()->Volume = c.SliderDuringDrop;
        StepToGameTime(t0 + MusicUpAt - 0.05);
        EXPECT_NEAR(Volume(), c.Down, 1e-4f);
        StepToGameTime(t0 + MusicUpAt + 1.05);
        EXPECT_TRUE(std::isfinite(Volume()));
        EXPECT_NEAR(Volume(), 0.8f, 1e-4f) << "back over 1 s to what it was";
        // The effect and librarian are due from 12 s on; switching the object off at about 11 s
        // keeps this round out of the next.
        host.SetActive(false);
    }
}

TEST_F(FinalLevelScenarioTest, ABookParticleShownOnThePlayerPlaysUnderThePlayerAtItsOwnHeight) {
    LevelManager& level = MakeLevelManager();
    // The player stands far from both particles in x and z, so a particle that moved can't be
    // mistaken for one that stayed.
    MakeCheckPoint({-2.0f, 0.0f, 6.0f});
    StepSeconds(0.5f);
    ASSERT_TRUE(level.Player);
    auto particle = [&](const char* name, platform::Vector3 at) {
        platform::GameObject& o = Create(name);
        o.GetTransform().SetPosition(at);
        return &o.AddComponent<platform::ParticleSystem>();
    };
    platform::ParticleSystem* onPlayer = particle("On Player", {5, 1.5f, 5});
    platform::ParticleSystem* inPlace = particle("In Place", {7, 2, 8});
    // An unset entry first: it is skipped whole, and the ones after it still play.
    scenario->ReadBookParticles = {{{}, true}, {onPlayer, true}, {inPlace, false}};
    scenario->PlayReadBookParticles();

    // No frame runs between playing the particles and this reading, so the player is still where
    // it was when they were placed.
    const platform::Vector3 player = level.Player->GetTransform().Position();
    const platform::Vector3 shown = onPlayer->GetTransform().Position();
    EXPECT_FLOAT_EQ(shown.x, player.x);
    EXPECT_FLOAT_EQ(shown.z, player.z);
    EXPECT_FLOAT_EQ(shown.y, 1.5f) << "its own height";
    EXPECT_FLOAT_EQ(inPlace->GetTransform().Position().x, 7.0f) << "not shown on the player: stays";
    EXPECT_TRUE(onPlayer->IsPlaying());
    EXPECT_TRUE(inPlace->IsPlaying());
    scenario->StopReadBookParticles();
    // Emission is what is checked: stopping it says nothing about particles already in the air.
    EXPECT_FALSE(onPlayer->IsEmitting());
    EXPECT_FALSE(inPlace->IsEmitting());
}

TEST_F(FinalLevelScenarioTest, APlayerTheLevelManagerCreatesAfterTheScenarioStartedStaysStoppedForGood) {
    // The scenario's component has started (the fixture stepped); the level manager makes its player only now.
    LevelManager& level = MakeLevelManager();
    // The template is named before the steps that create the player, so the player is a Walker
    // with its movement ability.
    level.PlayerTemplate.Name = WalkerTemplate;
    MakeCheckPoint({0.0f, 0.0f, 0.0f});
    // A second character with an ability of its own shows that the stop reaches beyond the player.
    Character& other = MakeBody(Character::CharacterTypes::AI, {4, 0, 4}, "Bystander");
    other.GetGameObject().AddComponent<CharacterMovement>();
    StepSeconds(3.0f);
    ASSERT_TRUE(level.Player);
    Character& player = *level.Player;
    // Without an enabled ability at the start, the zero expected later would prove nothing.
    ASSERT_GT(EnabledAbilities(player), 0);

    const double t0 = Start();
    // The stop is due at 8 s, so these checks at 7.9 and 8.05 s lie on either side of it.
    StepToGameTime(t0 + StopAt - 0.1);
    EXPECT_GT(EnabledAbilities(player), 0) << "input is off, but the abilities are still there";
    StepToGameTime(t0 + StopAt + 0.05);
    EXPECT_EQ(EnabledAbilities(player), 0);
    EXPECT_TRUE(player.Controller()->GravityEnabled()) << "a stopped player still falls onto the ground";
    EXPECT_EQ(scenario->StoppedCharacters().size(), 2u) << "the player and the bystander";

    StepToGameTime(t0 + 14.0);
    scenario->EndDialogue();
    // The extra second gives anything set off by the end of the dialogue time to switch abilities
    // back on, which must not happen.
    StepSeconds(1.0f);
    EXPECT_EQ(EnabledAbilities(player), 0) << "the end of the dialogue gives nobody their abilities back";
    for (const auto& ability : other.Abilities()) EXPECT_FALSE(ability->IsEnabled());
}

TEST_F(FinalLevelScenarioTest, StartingItTwiceRunsItOnce) {
    const double t0 = Start();
    // The second call comes in the same frame, before the first run has done any waiting. Two runs
    // would both reach 12 s and leave two effects.
    scenario->StartScenario();
    StepToGameTime(t0 + EffectAt + 0.05);
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(FinalLevelScenarioTest, AScenarioWithoutItsDialogueSaysSoWhenItStarts) {
    // The fixture's own scenario has no dialogue zone either, but it started in the constructor,
    // before this capture. The single warning counted below therefore belongs to the new one.
    platform::LogCapture log;
    platform::GameObject& host = Create("Silent Scenario");
    host.AddComponent<FinalLevelScenario>();
    // The warning is given when the component starts, which takes a frame.
    Step();
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Warning,
                                  "FinalLevelScenario 'Silent Scenario': LibrarianDialogueZone is not set"));
    // The shake, clips and librarian are unset as well, so exactly one warning means that they are
    // left out without a word.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}
