// Every sound the abilities and the health name is asked of the sound seam at its moment, at its place and
// volume: landing, the walking start / loop / stop, the push start / loop / stop, the hit and the death.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/CharacterPush.h"
#include "game/character/abilities/Health.h"
#include "tests/game/character/abilities/LifeTestScene.h"
#include "tests/game/character/abilities/SeamRecorders.h"

namespace {

using GameEngine::Character;
using GameEngine::CharacterAbility;
using GameEngine::SfxRequest;
using platform::Vector3;
using tesmora::test::CharacterParts;
using tesmora::test::LifeScene;
using tesmora::test::SoundRecorder;
using Clips = std::vector<std::string>;
using Movement = GameEngine::CharacterStates::MovementStates;

void GiveSounds(CharacterAbility& ability, const std::string& prefix) {
    ability.AbilityStartSfx.Path = prefix + "Start.wav";
    ability.AbilityInProgressSfx = {{prefix + "Loop.wav"}};
    ability.AbilityStopSfx.Path = prefix + "Stop.wav";
    ability.AbilitySfxVolume = 0.7f;
}

TEST(AbilitySounds, AWalkerLandsThenStartsLoopsAndStopsItsWalkingSound) {
    SoundRecorder sounds;
    LifeScene scene;
    scene.Floor();
    // Dropped from 1 above the floor, so the landing comes a few frames in.
    CharacterParts c = scene.MakeCharacter({0, 1, 0}, Character::CharacterTypes::Player, [](CharacterParts& p) {
        GiveSounds(*p.Movement, "walk");
        p.Movement->TouchTheGroundSfx.Path = "land.wav";
        p.Movement->TouchTheGroundSfxVolume = 0.5f;
    });
    ASSERT_TRUE(scene.StepUntil([&] { return c.Controller->State().IsCollidingBelow; }, 120));
    scene.Step(2);
    ASSERT_EQ(sounds.Clips(), Clips{"land.wav"});
    const SoundRecorder::Heard& land = sounds.Requests[0];
    EXPECT_EQ(land.Kind, SfxRequest::Kinds::Play);
    EXPECT_FLOAT_EQ(land.Volume, 0.5f);
    EXPECT_NEAR(land.Position.y, LifeScene::RayOffset, 0.06f) << "where the character stood when it landed";

    c.Movement->SetMove({1, 0, 0});
    scene.Step(20);
    // The loop is asked for once: the source handed back keeps playing while the walk goes on.
    ASSERT_EQ(sounds.Clips(), (Clips{"land.wav", "walkStart.wav", "walkLoop.wav"}));
    EXPECT_EQ(sounds.Requests[2].Kind, SfxRequest::Kinds::PlayLooping);
    EXPECT_FLOAT_EQ(sounds.Requests[2].Volume, 0.7f);

    c.Movement->SetMove({0, 0, 0});
    scene.Step(5);
    EXPECT_EQ(sounds.Clips(), (Clips{"land.wav", "walkStart.wav", "walkLoop.wav", "walkStop.wav", "stop:walkLoop.wav"}));
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Idle);
}

TEST(AbilitySounds, PushingStartsLoopsAndStopsThePushSounds) {
    SoundRecorder sounds;
    LifeScene scene;
    scene.Floor();
    CharacterParts pusher = scene.MakeCharacter({0, 0.05f, 0}, Character::CharacterTypes::Player,
                                                [](CharacterParts& p) {
                                                    p.Object->AddComponent<tesmora::test::Shove>();
                                                    GiveSounds(p.Object->AddComponent<GameEngine::CharacterPush>(), "push");
                                                },
                                                false);
    // Its left face 0.1 from the pusher's right face: inside the 0.2 detection rays.
    scene.MakeBlock({1.1f, 0.05f, 0});
    scene.Step(10);
    ASSERT_TRUE(sounds.Clips().empty());
    pusher.Object->GetComponent<tesmora::test::Shove>()->Force = {2, 0, 0};
    ASSERT_TRUE(scene.StepUntil([&] { return pusher.Body->MovementState->CurrentState() == Movement::Pushing; }, 60));
    scene.Step(10);
    ASSERT_EQ(sounds.Clips(), (Clips{"pushStart.wav", "pushLoop.wav"}));
    EXPECT_EQ(sounds.Requests[1].Kind, SfxRequest::Kinds::PlayLooping);

    pusher.Object->GetComponent<tesmora::test::Shove>()->Force = {};
    ASSERT_TRUE(scene.StepUntil([&] { return pusher.Body->MovementState->CurrentState() != Movement::Pushing; }, 60));
    EXPECT_EQ(sounds.Clips(), (Clips{"pushStart.wav", "pushLoop.wav", "pushStop.wav", "stop:pushLoop.wav"}));
}

TEST(AbilitySounds, AHitAndADeathEachPlayTheirSoundAtTheObject) {
    SoundRecorder sounds;
    LifeScene scene;
    platform::GameObject& o = scene.Create("Target");
    o.GetTransform().SetPosition({3, 2, 1});
    auto& health = o.AddComponent<GameEngine::Health>();
    health.DamageSfx.Path = "hit.wav";
    health.DamageSfxVolume = 0.25f;
    health.DeathSfx.Path = "death.wav";
    health.DeathSfxVolume = 0.75f;
    health.DestroyOnDeath = false;
    scene.Step();
    health.Damage(4, nullptr, 0.0f, 0.0f);
    ASSERT_EQ(sounds.Clips(), Clips{"hit.wav"});
    EXPECT_FLOAT_EQ(sounds.Requests[0].Volume, 0.25f);
    EXPECT_TRUE(Vector3::Approximately(sounds.Requests[0].Position, {3, 2, 1}));
    // The fatal hit sounds as a hit, then the death.
    health.Damage(20, nullptr, 0.0f, 0.0f);
    ASSERT_EQ(sounds.Clips(), (Clips{"hit.wav", "hit.wav", "death.wav"}));
    EXPECT_FLOAT_EQ(sounds.Requests[2].Volume, 0.75f);
}

TEST(AbilitySounds, WithoutAHandlerOrAClipNothingIsAskedAndNothingBreaks) {
    LifeScene scene;
    scene.Floor();
    CharacterParts c = scene.MakeCharacter({0, 1, 0}, Character::CharacterTypes::Player,
                                           [](CharacterParts& p) { GiveSounds(*p.Movement, "walk"); });
    scene.Step(30);
    c.Movement->SetMove({1, 0, 0});
    scene.Step(10);
    EXPECT_EQ(c.Body->MovementState->CurrentState(), Movement::Walking);
    SoundRecorder sounds;
    scene.Step(5);
    // No landing clip, and the loop is asked again each frame no source plays it (none was handed back before).
    ASSERT_FALSE(sounds.Requests.empty());
    for (const SoundRecorder::Heard& h : sounds.Requests) EXPECT_EQ(h.Clip, "walkLoop.wav");
    EXPECT_EQ(sounds.Requests.size(), 1u) << "the first answer is kept";
}

}  // namespace
