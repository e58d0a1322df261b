// The level manager's life of a level: the start sequence and its notices, where the player is placed (stored
// point of entry, current checkpoint, and the fallback from an entry that does not exist), checkpoint order and
// assignment, death with reload and with respawn, lives and game over, restart, leaving (also while paused),
// the kill of the already dead, and the level-wide defaults the character parts read.

#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/CharacterRotationMovement.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/abilities/KillOnTouch.h"
#include "game/core/events/SoundManagerSettings.h"
#include "game/input/GETouchInput.h"
#include "game/level/AutoRespawn.h"
#include "game/level/CheckPoint.h"
#include "game/level/GameManager.h"
#include "game/level/Respawnable.h"
#include "game/ui/GUIManager.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "tests/game/character/abilities/SeamRecorders.h"
#include "tests/game/level/LevelTestScene.h"

namespace {

using GameEngine::Character;
using GameEngine::CheckPoint;
using GameEngine::CheckpointDirections;
using GameEngine::CheckpointsAxis;
using GameEngine::GameManager;
using GameEngine::LevelManager;
using platform::Vector3;
using tesmora::test::LevelNotices;
using tesmora::test::LevelScene;
using Words = std::vector<std::string>;

// One step of the scene's clock. A wait can only end on a step, so the timing checks below allow a
// Frame or two around the exact moment.
constexpr double Frame = LevelScene::Dt;
constexpr const char* LevelName = LevelScene::LevelName;
constexpr const char* OtherLevelName = LevelScene::OtherLevelName;
constexpr const char* CreditsName = LevelScene::CreditsName;
constexpr const char* StartName = LevelScene::StartName;
constexpr const char* EffectTemplateName = LevelScene::EffectTemplateName;

// True when a standing character is at `spot`: the controller rests its box a skin width (0.05) above the
// ground it was placed on.
bool StandsAt(const platform::Transform& transform, Vector3 spot) {
    const Vector3 p = transform.Position();
    // The height gets 0.01 of slack over the 0.05 skin, while x and z get almost none. A player
    // placed at (2, 0, 0) passes at y = 0.05, but fails at y = 0.07 or when pushed 0.001 sideways.
    return std::fabs(p.x - spot.x) < 1e-4f && std::fabs(p.z - spot.z) < 1e-4f && std::fabs(p.y - spot.y) < 0.06f;
}

// True when the transform turns as a character facing that way.
bool Faces(const platform::Transform& transform, Character::FacingDirections facing) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 lets through a difference
    // of about 1.6 degrees.
    return std::fabs(platform::Quaternion::Dot(transform.Rotation(), Character::GetFacingRotation(facing))) > 0.9999f;
}

// A respawnable that only remembers whether it heard the player come back.
class RespawnProbe : public platform::Component, public GameEngine::Respawnable {
public:
    void OnPlayerRespawn(CheckPoint& checkpoint, Character& player) override {
        Heard.push_back(&checkpoint);
        (void)player;
    }
    std::vector<CheckPoint*> Heard;
};

// Googletest builds a new fixture object for each TEST_F, so each of those tests gets its own
// scene. Tests that need a fresh scene for each case declare a LevelScene inside their loop
// instead.
class LevelManagerTest : public ::testing::Test, public LevelScene {
protected:
    // Steps until the start sequence has announced the level start.
    void StartLevel() {
        // The cap of 600 steps turns a start that never announces itself into a failed check
        // instead of an endless loop. The count runs over the notices still held, so call this
        // before notices.Clear().
        for (int i = 0; i < 600 && notices.Count("LevelStart") == 0; ++i) Step(1);
        ASSERT_EQ(notices.Count("LevelStart"), 1);
    }
    GameManager& MakeGameManager() { return Create("Game Manager").AddComponent<GameManager>(); }

    // Built after the scene base and before the test body runs, so it already listens when the
    // first object is created. It is also destroyed before the scene is.
    LevelNotices notices;
};

TEST_F(LevelManagerTest, StartClearsTheScreenPlacesThePlayerAtTheFirstCheckpointThenAnnouncesTheStart) {
    Create("GUI").AddComponent<GameEngine::GUIManager>();
    // The farther checkpoint is created first on purpose: a manager that kept creation order would
    // start the player at Far, at z = 10, instead of at First, at z = 0.
    CheckPoint& far = MakeCheckPoint({0, 0, 10}, "Far");
    CheckPoint& first = MakeCheckPoint({2, 0, 0}, "First");
    first.FacingDirection = Character::FacingDirections::Left;
    LevelManager& level = MakeLevelManager();
    level.SpawnEffect.Name = EffectTemplateName;
    level.SpawnEffectOffset = {0, 3, 0};

    Step(1);  // the manager starts
    ASSERT_NE(notices.Find("FadeOut"), nullptr);
    // The FadeOut notice marks the beginning of the start sequence, so the spawn effect and the
    // level start are both timed from it rather than from the creation of the manager.
    const double t0 = notices.Find("FadeOut")->GameTime;
    ASSERT_TRUE(level.Player);
    Character& player = *level.Player;
    EXPECT_EQ(player.GetGameObject().Name(), PlayerTemplateName);
    EXPECT_FALSE(player.GetGameObject().ActiveSelf()) << "hidden until LevelStartDelay has passed";
    EXPECT_EQ(level.CurrentCheckPoint, &first);
    EXPECT_EQ(level.Checkpoints, (std::vector<CheckPoint*>{&first, &far}));

    // The effect comes after SpawnEffectDelay (0.75 s), before the player shows at LevelStartDelay (1 s).
    StepToGameTime(t0 + level.SpawnEffectDelay + Frame);
    ASSERT_EQ(EffectCount(), 1);
    // The effect stands at the checkpoint plus the offset: (2, 0, 0) + (0, 3, 0) = (2, 3, 0). It
    // also takes the checkpoint's facing, which the next check compares.
    EXPECT_TRUE((FindEffect()->GetTransform().Position() - Vector3(2, 3, 0)).Magnitude() < 1e-4f);
    const platform::Quaternion facing = Character::GetFacingRotation(Character::FacingDirections::Left);
    EXPECT_GT(std::fabs(platform::Quaternion::Dot(FindEffect()->GetTransform().Rotation(), facing)), 0.9999f);
    EXPECT_FALSE(player.GetGameObject().ActiveSelf());

    StartLevel();
    EXPECT_TRUE(player.GetGameObject().ActiveSelf());
    EXPECT_TRUE(StandsAt(player.GetTransform(), first.GetTransform().Position()));
    EXPECT_TRUE(Faces(player.GetTransform(), Character::FacingDirections::Left));
    // The whole list is compared, so an extra, missing or reordered notice fails too. The bare
    // Load at the end differs from the words for a scene being loaded, which carry the scene's
    // name, as in "Load LevelTest".
    EXPECT_EQ(notices.Words(), (Words{"FadeOut", "LevelStart", "Load"}));
    // LevelStart waits LevelStartDelay, then InputDelayAfterSpawn, both in game time: 2.5 s, give or take the
    // frame each wait ends on.
    EXPECT_NEAR(notices.Find("LevelStart")->GameTime - t0, level.LevelStartDelay + level.InputDelayAfterSpawn,
                2 * Frame + 1e-6);
    // Still one effect: showing the player at LevelStartDelay must not spawn a second one.
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(LevelManagerTest, TheSpawnSoundPlaysWithTheSpawnEffectWhereTheEffectAppears) {
    tesmora::test::SoundRecorder sounds;
    Create("GUI").AddComponent<GameEngine::GUIManager>();
    MakeCheckPoint({2, 0, 0}, "First");
    LevelManager& level = MakeLevelManager();
    level.SpawnEffect.Name = EffectTemplateName;
    level.SpawnEffectOffset = {0, 3, 0};
    level.SpawnSfx.Path = "spawn.wav";
    level.SpawnSfxVolume = 0.4f;
    Step(1);
    ASSERT_NE(notices.Find("FadeOut"), nullptr);
    const double t0 = notices.Find("FadeOut")->GameTime;
    // The two stops lie one frame before and one frame after the delay. With nothing heard at the
    // first and one request at the second, the sound must have been asked for within those two
    // frames.
    StepToGameTime(t0 + level.SpawnEffectDelay - Frame);
    EXPECT_TRUE(sounds.Requests.empty()) << "not before SpawnEffectDelay";
    StepToGameTime(t0 + level.SpawnEffectDelay + Frame);
    ASSERT_EQ(sounds.Requests.size(), 1u);
    ASSERT_EQ(EffectCount(), 1);
    EXPECT_EQ(sounds.Requests[0].Clip, "spawn.wav");
    EXPECT_EQ(sounds.Requests[0].Kind, GameEngine::SfxRequest::Kinds::Play);
    EXPECT_FLOAT_EQ(sounds.Requests[0].Volume, 0.4f);
    // The sound shares the effect's place, offset included, so it is heard at (2, 3, 0) and not at
    // the checkpoint's own (2, 0, 0).
    EXPECT_TRUE((sounds.Requests[0].Position - Vector3(2, 3, 0)).Magnitude() < 1e-4f);
    StartLevel();
    EXPECT_EQ(sounds.Requests.size(), 1u);
}

TEST(LevelManagerCases, EachAchievementHookActivatesTheRuleOfItsName) {
    tesmora::test::AchievementRecorder achievements;
    LevelScene scene;
    LevelManager& level = scene.MakeLevelManager(false);
    // No step has run and there is no player template, so the hooks have to work before the
    // manager's start. The recorder keeps the order of the calls, so two hooks with swapped rules
    // would fail as well.
    level.ActivateAchievement_NotSoEasy();
    level.ActivateAchievement_EnvironmentalAwareness();
    level.ActivateAchievement_WowWowWow();
    level.ActivateAchievement_EarlyStagesOfTesmora();
    EXPECT_EQ(achievements.Rules, (Words{"NotSoEasy", "EnvironmentalAwareness", "WowWowWow", "EarlyStagesOfTesmora"}));
}

TEST_F(LevelManagerTest, WithoutAPlayerTemplateTheStartStopsBeforeAnyPlayerOrNotice) {
    LevelManager& level = MakeLevelManager(/*withPlayer=*/false);
    MakeCheckPoint({0, 0, 0});
    // The default start sequence takes about 2.5 s, so after 5 s a missing notice means the
    // sequence stopped, not that it is still waiting.
    StepSeconds(5.0f);
    EXPECT_FALSE(level.Player);
    EXPECT_EQ(notices.Count("LevelStart"), 0);
    EXPECT_EQ(notices.Count("Load"), 0);
}

struct OrderCase {
    CheckpointsAxis Axis;
    CheckpointDirections Direction;
    std::vector<Vector3> Positions;  // in the order the scene creates them
    // For z = 10, 0, 5 in ascending order this is {1, 2, 0}: the object made second comes first,
    // the third next and the first last.
    std::vector<int> Expected;       // indices into Positions, in the sorted order
};

TEST_F(LevelManagerTest, CheckpointsAreOrderedAlongTheAxisStably) {
    // The last case tells a stable descending sort from an ascending one that is reversed
    // afterwards. For y = 1, 4, 1 the stable sort gives {1, 0, 2}, while the reversal would also
    // swap the tied pair and give {1, 2, 0}.
    const std::vector<OrderCase> cases = {
        {CheckpointsAxis::Z, CheckpointDirections::Ascending, {{0, 0, 10}, {0, 0, 0}, {0, 0, 5}}, {1, 2, 0}},
        {CheckpointsAxis::X, CheckpointDirections::Descending, {{1, 0, 0}, {3, 0, 0}, {2, 0, 0}}, {1, 2, 0}},
        // Ties keep the order the scene returned them in, whichever direction.
        {CheckpointsAxis::Y, CheckpointDirections::Ascending, {{0, 4, 0}, {9, 1, 0}, {-9, 1, 0}}, {1, 2, 0}},
        {CheckpointsAxis::Y, CheckpointDirections::Descending, {{5, 1, 0}, {0, 4, 0}, {-5, 1, 0}}, {1, 0, 2}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        std::vector<platform::GameObject*> made;
        std::vector<CheckPoint*> checkpoints;
        for (const Vector3& p : cases[c].Positions) {
            checkpoints.push_back(&MakeCheckPoint(p));
            made.push_back(&checkpoints.back()->GetGameObject());
        }
        LevelManager& level = MakeLevelManager(false);
        level.CheckpointAttributionAxis = cases[c].Axis;
        level.CheckpointAttributionDirection = cases[c].Direction;
        // Called directly, without stepping the scene, so that the axis and direction set just
        // above are the ones the sort uses.
        level.Initialization();
        std::vector<CheckPoint*> expected;
        for (int i : cases[c].Expected) expected.push_back(checkpoints[static_cast<size_t>(i)]);
        EXPECT_EQ(level.Checkpoints, expected);
        // The front of the sorted list becomes the current checkpoint, so changing the axis or the
        // direction also changes where the player starts.
        EXPECT_EQ(level.CurrentCheckPoint, expected.front());
        made.push_back(&level.GetGameObject());
        // The cases share one fixture scene. A checkpoint left over from this case would be
        // collected into the next case's list, so both the checkpoints and the manager go, and a
        // frame passes before the next case builds its own.
        for (platform::GameObject* o : made) platform::GameObject::Destroy(*o);
        Step(1);
    }
}

TEST_F(LevelManagerTest, ALevelWithoutCheckpointsHasNoCurrentOne) {
    LevelManager& level = MakeLevelManager(false);
    // With nothing to collect there is no first element to take. The current checkpoint must end
    // up null, so readers of CurrentCheckPoint have to expect that.
    level.Initialization();
    EXPECT_TRUE(level.Checkpoints.empty());
    EXPECT_EQ(level.CurrentCheckPoint, nullptr);
}

TEST(LevelManagerCases, EachRespawnableGoesToTheFarthestCheckpointItIsAtOrBeyond) {
    struct Case {
        CheckpointDirections Direction;
        float Z;
        int Expected;  // index into the checkpoints at z = 0, 5, 10; -1 for none
    };
    // In descending order "beyond" means a smaller z, and the walk starts at z = 10. An object at
    // z = 7 has then passed only that one, index 2, while in ascending order it has passed 0 and 5
    // and goes to index 1. Standing exactly at z = 5 counts as reached both ways, and an object
    // before the first checkpoint (z = -1 ascending, z = 11 descending) goes to none.
    const std::vector<Case> cases = {
        {CheckpointDirections::Ascending, 7, 1},   {CheckpointDirections::Ascending, -1, -1},
        {CheckpointDirections::Ascending, 5, 1},   {CheckpointDirections::Ascending, 12, 2},
        {CheckpointDirections::Descending, 7, 2},  {CheckpointDirections::Descending, 11, -1},
        {CheckpointDirections::Descending, 5, 1},  {CheckpointDirections::Descending, -3, 0},
    };
    for (CheckpointDirections direction : {CheckpointDirections::Ascending, CheckpointDirections::Descending}) {
        SCOPED_TRACE(direction == CheckpointDirections::Ascending ? "ascending" : "descending");
        // The direction belongs to the manager and applies to the whole level, so each direction
        // gets its own scene, holding only the probes of its cases.
        LevelScene scene;
        const std::vector<CheckPoint*> checkpoints = {&scene.MakeCheckPoint({0, 0, 0}), &scene.MakeCheckPoint({0, 0, 5}),
                                                      &scene.MakeCheckPoint({0, 0, 10})};
        std::vector<std::pair<Case, RespawnProbe*>> probes;
        for (const Case& c : cases) {
            if (c.Direction != direction) continue;
            platform::GameObject& o = scene.Create("Probe");
            o.GetTransform().SetPosition({0, 0, c.Z});
            probes.emplace_back(c, &o.AddComponent<RespawnProbe>());
        }
        // An inactive object is not assigned at all.
        platform::GameObject& hidden = scene.Create("Hidden Probe");
        // At z = 6 an active object would get a checkpoint in either direction, the one at 5
        // ascending or the one at 10 descending. Only being inactive can explain that it has none.
        hidden.GetTransform().SetPosition({0, 0, 6});
        RespawnProbe& hiddenProbe = hidden.AddComponent<RespawnProbe>();
        hidden.SetActive(false);

        LevelManager& level = scene.MakeLevelManager(false);
        level.CheckpointAttributionDirection = direction;
        level.Initialization();
        // The order matters: Initialization fills and sorts Checkpoints, and the assignment that
        // follows depends on that list.
        level.CheckpointAssignment();
        for (const auto& [c, probe] : probes) {
            SCOPED_TRACE("object at z = " + std::to_string(c.Z));
            int assigned = -1;
            int times = 0;
            for (size_t k = 0; k < checkpoints.size(); ++k)
                for (GameEngine::Respawnable* r : checkpoints[k]->Listeners())
                    if (r == probe) {
                        // The last match wins here, so the index alone would hide a double
                        // registration: a probe at z = 7 listed at both 0 and 5 would still read
                        // as index 1. Counting the matches catches it.
                        assigned = static_cast<int>(k);
                        ++times;
                    }
            EXPECT_EQ(assigned, c.Expected);
            EXPECT_LE(times, 1);
        }
        for (CheckPoint* checkpoint : checkpoints)
            for (GameEngine::Respawnable* r : checkpoint->Listeners()) EXPECT_NE(r, &hiddenProbe);
    }
}

TEST(LevelManagerCases, AStoredPointOfEntryBeatsTheCheckpointAndABadOneFallsBackToIt) {
    struct Case {
        const char* Name;
        int StoredIndex;   // -1: nothing stored
        bool EntryExists;  // the entry object at index 1 is alive
        bool AtEntry;      // expected at the entry (else at the checkpoint)
        bool LogsError;
    };
    const std::vector<Case> cases = {
        {"no stored entry", -1, true, false, false},
        {"stored entry", 1, true, true, false},
        {"index out of range", 5, true, false, true},
        {"negative index", -2, true, false, true},
        {"entry object gone", 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelScene scene;  // a fresh level per case: the game manager outlives scene loads
        GameManager& game = scene.Create("Game Manager").AddComponent<GameManager>();
        scene.MakeCheckPoint({0, 0, 4});
        platform::GameObject& entry0 = scene.Create("Entry 0");
        // Entry 0 lies away from both expected places. If a bad index were clamped into the list,
        // -2 would put the player here at (-6, 0, 0) and 5 would put it at Entry 1, and both would
        // fail.
        entry0.GetTransform().SetPosition({-6, 0, 0});
        platform::GameObject& entry1 = scene.Create("Entry 1");
        entry1.GetTransform().SetPosition({6, 0, 2});
        LevelManager& level = scene.MakeLevelManager();
        level.SpawnEffect.Name = EffectTemplateName;
        level.PointsOfEntry = {platform::Ref<platform::GameObject>(&entry0), platform::Ref<platform::GameObject>(&entry1)};
        // In this table -1 means that nothing is stored, so the game manager is not called at all.
        // That is why the negative index case uses -2.
        if (c.StoredIndex != -1) game.StorePointsOfEntry(LevelName, c.StoredIndex, Character::FacingDirections::Back);
        // The list keeps its two slots after this. Index 1 stays in range but refers to a dead
        // object, so a check of the range alone would not be enough to fall back.
        if (!c.EntryExists) platform::GameObject::Destroy(entry1);

        platform::LogCapture log;
        for (int i = 0; i < 600 && !(level.Player && level.Player->GetGameObject().ActiveSelf()); ++i) scene.Step(1);
        // The extra wait covers an effect whose delay would begin only once the player shows, so
        // the count of one below also rules out a late second effect.
        scene.StepSeconds(level.SpawnEffectDelay);
        ASSERT_TRUE(level.Player);
        const Vector3 expected = c.AtEntry ? Vector3(6, 0, 2) : Vector3(0, 0, 4);
        EXPECT_TRUE(StandsAt(level.Player->GetTransform(), expected));
        ASSERT_EQ(scene.EffectCount(), 1);
        EXPECT_TRUE((scene.FindEffect()->GetTransform().Position() - expected).Magnitude() < 1e-4f);
        if (c.AtEntry) {
            EXPECT_TRUE(Faces(level.Player->GetTransform(), Character::FacingDirections::Back));
        }
        // An entry that was never stored is an ordinary start and logs nothing. Each bad entry
        // logs exactly one error, even though the level goes on from the checkpoint.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.LogsError ? 1 : 0);
        if (c.LogsError) {
            EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "point of entry"));
        }
        // The game manager is not tied to the scene's life, so it is destroyed by hand. Otherwise
        // its stored entry could reach the next case.
        platform::GameObject::Destroy(game.GetGameObject());
        scene.Step(1);
    }
}

TEST_F(LevelManagerTest, DeathWithReloadAnnouncesTheDeathThenUnpausesAfterTheOutroAndReloadsTheLevel) {
    LevelManager& level = MakeLevelManager();
    MakeCheckPoint({0, 0, 0});
    StartLevel();
    notices.Clear();
    Character& player = *level.Player;

    // RestartLevelFromStartWhenPlayerDead is left at its default here, and that default is what
    // sends the death down the reload path. The tests of the respawn path turn it off first.
    level.KillPlayer(&player);
    const double t0 = platform::Time::GameTimeExact();
    EXPECT_EQ(player.ConditionState->CurrentState(), Character::CharacterConditions::Dead);
    for (int i = 0; i < 600 && notices.Count("Load LevelTest") == 0; ++i) Step(1);

    EXPECT_EQ(notices.Words(), (Words{"PlayerDeath", "UnPause", "Load LevelTest"}));
    const LevelNotices::Notice& unpause = *notices.Find("UnPause");
    // 0.5 s is the default outro. It is counted from the kill, with one frame of slack for the
    // step on which the wait ends.
    EXPECT_NEAR(unpause.GameTime - t0, 0.5, Frame + 1e-6);
    // The load follows at once, so the resumed game keeps its effects muted.
    const auto* sound = std::any_cast<GameEngine::SoundManagerSettings>(&unpause.Data);
    // The pointer form of any_cast gives null when the notice carries another type, so this check
    // has to stop the test before the pointer is read.
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->UnmuteSfx);
}

TEST_F(LevelManagerTest, DeathWithRespawnBringsTheHiddenPlayerBackAtTheCurrentCheckpointAfterTheDelay) {
    LevelManager& level = MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    MakeCheckPoint({0, 0, 0});
    CheckPoint& later = MakeCheckPoint({3, 0, 8});
    later.FacingDirection = Character::FacingDirections::Right;
    StartLevel();
    // The second checkpoint is made current by hand, as the level starts at the one at the origin.
    // A respawn that went back to the first in the list would land at (0, 0, 0) and fail.
    level.SetCurrentCheckpoint(&later);
    Character& player = *level.Player;
    // The player dies away from both checkpoints, so standing at (3, 0, 8) afterwards can only
    // come from being placed there.
    player.GetTransform().SetPosition({9, 0, 9});
    notices.Clear();

    level.KillPlayer(&player);
    const double t0 = platform::Time::GameTimeExact();
    Step(1);
    // The default health hides the dead body: this is what a respawn has to undo first.
    EXPECT_FALSE(player.GetGameObject().ActiveSelf());
    for (int i = 0; i < 600 && notices.Count("Respawn") == 0; ++i) Step(1);

    // The points are set to 0 between the death and the respawn, so whoever hears Respawn has
    // already been told of the reset.
    EXPECT_EQ(notices.Words(), (Words{"PlayerDeath", "Points Set 0", "Respawn"}));
    EXPECT_NEAR(notices.Find("Respawn")->GameTime - t0, level.RespawnDelay, Frame + 1e-6);
    EXPECT_TRUE(player.GetGameObject().ActiveSelf());
    EXPECT_EQ(player.ConditionState->CurrentState(), Character::CharacterConditions::Normal);
    EXPECT_TRUE(StandsAt(player.GetTransform(), Vector3(3, 0, 8)));
    EXPECT_TRUE(Faces(player.GetTransform(), Character::FacingDirections::Right));
    // The kill emptied the health, so the respawn has to fill it again as well as bring back the
    // object, its condition and its place.
    EXPECT_EQ(player.CharacterHealth()->CurrentHealth, player.CharacterHealth()->MaximumHealth);
}

TEST_F(LevelManagerTest, KillingTheDeadAgainChangesNothing) {
    LevelManager& level = MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    GameManager& game = MakeGameManager();
    game.MaximumLives = 5;
    // Five lives leave room to see a miscount: three kills must cost one life and end at 4, while
    // counting each would end at 2.
    game.CurrentLives = 5;
    MakeCheckPoint({0, 0, 0});
    StartLevel();
    notices.Clear();

    level.KillPlayer(level.Player.Get());
    level.KillPlayer(level.Player.Get());  // a second deadly volume in the same frame
    Step(10);
    level.KillPlayer(level.Player.Get());  // during the death sequence
    // The second past the delay leaves time for another respawn to show up, should a later kill
    // have started a sequence of its own.
    StepSeconds(level.RespawnDelay + 1.0f);

    EXPECT_EQ(notices.Count("PlayerDeath"), 1);
    EXPECT_EQ(notices.Count("Respawn"), 1);
    EXPECT_EQ(game.CurrentLives, 4);
}

TEST(LevelManagerCases, LivesAreLostOnlyWhenTurnedOnAndTheLastOneEndsTheGameWithTheCredits) {
    struct Case {
        int MaximumLives;
        int CurrentLives;
        bool GameOver;
    };
    // A maximum of 0 turns lives off, so the count stays at 0 instead of dropping to -1. With 2 of
    // 3 left the death costs one and the player respawns. With 1 of 3 left the count reaches 0 and
    // the game ends.
    for (const Case& c : {Case{0, 0, false}, Case{3, 2, false}, Case{3, 1, true}}) {
        SCOPED_TRACE("lives " + std::to_string(c.CurrentLives) + " of " + std::to_string(c.MaximumLives));
        LevelScene scene;
        LevelNotices heard;
        GameManager& game = scene.Create("Game Manager").AddComponent<GameManager>();
        game.MaximumLives = c.MaximumLives;
        game.CurrentLives = c.CurrentLives;
        game.CreditsScene = CreditsName;
        LevelManager& level = scene.MakeLevelManager();
        level.RestartLevelFromStartWhenPlayerDead = false;
        scene.MakeCheckPoint({0, 0, 0});
        for (int i = 0; i < 600 && heard.Count("LevelStart") == 0; ++i) scene.Step(1);
        heard.Clear();

        level.KillPlayer(level.Player.Get());
        // Checked before any step: the life is taken inside KillPlayer itself, not later in the
        // death sequence.
        EXPECT_EQ(game.CurrentLives, c.MaximumLives > 0 ? c.CurrentLives - 1 : c.CurrentLives);
        scene.Step(1);
        if (c.GameOver) {
            // On game over the credits load within one step of the kill. No outro wait, UnPause or
            // Respawn comes in between, unlike a reload or a respawn.
            EXPECT_EQ(heard.Words(), (Words{"PlayerDeath", "GameOver", std::string("Load ") + CreditsName}));
        } else {
            EXPECT_EQ(heard.Words(), (Words{"PlayerDeath"}));
            scene.StepSeconds(level.RespawnDelay + 0.1f);
            EXPECT_EQ(heard.Words(), (Words{"PlayerDeath", "Points Set 0", "Respawn"}));
        }
        platform::GameObject::Destroy(game.GetGameObject());
        scene.Step(1);
    }
}

TEST(LevelManagerCases, RestartAndLeavingAnnounceSaveAndFadeThenUnpauseAfterTheOutroAndLoad) {
    struct Case {
        const char* Name;
        bool Restart;
        std::string Target;  // GotoLevel's name; "" on a leave goes to the start scene
        Words Expected;
    };
    const std::vector<Case> cases = {
        {"restart", true, "", {"Restart", "Save", "FadeIn", "UnPause", "Load LevelTest"}},
        {"leave", false, OtherLevelName, {"LevelEnd", "Save", "FadeIn", "UnPause", "Load LevelOther"}},
        {"leave to nowhere", false, "", {"LevelEnd", "Save", "FadeIn", "UnPause", "Load StartTest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelScene scene;
        LevelNotices heard;
        GameManager& game = scene.Create("Game Manager").AddComponent<GameManager>();
        game.StartScene = StartName;
        // FadeIn appears in the expected words because a GUIManager is there. The touch skip test
        // below leaves through the same outro without one and hears no FadeIn.
        scene.Create("GUI").AddComponent<GameEngine::GUIManager>();
        LevelManager& level = scene.MakeLevelManager();
        // No checkpoint is made in this level, and the start sequence must reach LevelStart all
        // the same.
        for (int i = 0; i < 600 && heard.Count("LevelStart") == 0; ++i) scene.Step(1);
        heard.Clear();
        Character& player = *level.Player;

        if (c.Restart)
            level.RestartCurrentLevel();
        else
            level.GotoLevel(c.Target, true);
        const double t0 = platform::Time::GameTimeExact();
        // The player stops colliding and moving at once.
        EXPECT_FALSE(player.Controller()->IsEnabled());
        // The loop ends once enough notices have arrived, whatever they are. The comparison after
        // it then judges their names and order.
        for (int i = 0; i < 600 && heard.All.size() < c.Expected.size(); ++i) scene.Step(1);
        EXPECT_EQ(heard.Words(), c.Expected);
        ASSERT_NE(heard.Find("UnPause"), nullptr);
        EXPECT_NEAR(heard.Find("UnPause")->GameTime - t0, level.OutroFadeDuration, Frame + 1e-6);
        platform::GameObject::Destroy(game.GetGameObject());
        scene.Step(1);
    }
}

TEST(LevelManagerCases, TheOutroWaitsInGameTimeAndInRealTimeWhilePaused) {
    // Real seconds until the UnPause: the outro (0.5 s) stretched by the scale, or real time at scale 0.
    struct Case {
        float Scale;
        double RealSeconds;
    };
    // The outro lasts 0.5 s of game time. At scale 0.5 the game clock runs at half speed, so that
    // takes 1.0 s of real time. At scale 0 the game clock stands still and the wait would never
    // end, so real time is counted instead and it takes 0.5 s again.
    for (const Case& c : {Case{1.0f, 0.5}, Case{0.5f, 1.0}, Case{0.0f, 0.5}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.Scale));
        LevelScene scene;
        LevelNotices heard;
        LevelManager& level = scene.MakeLevelManager(false);
        // The manager gets its start at normal speed, so that the changed scale affects only the
        // outro.
        scene.Step(1);
        platform::Time::SetTimeScale(c.Scale);
        const double t0 = platform::Time::RealTimeExact();
        level.GotoLevel(OtherLevelName, false);
        for (int i = 0; i < 600 && heard.Count("Load LevelOther") == 0; ++i) scene.Step(1);
        ASSERT_NE(heard.Find("UnPause"), nullptr);
        EXPECT_NEAR(heard.Find("UnPause")->RealTime - t0, c.RealSeconds, Frame + 1e-6);
        EXPECT_EQ(heard.Count("Load LevelOther"), 1);
        // The time scale is global and not part of the scene, so it is put back before the next
        // case or test runs.
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST_F(LevelManagerTest, TheNextLevelOfABlankNameWithoutAFollowingSceneIsTheStartScene) {
    GameManager& game = MakeGameManager();
    game.StartScene = StartName;
    LevelManager& level = MakeLevelManager(false);
    Step(1);
    EXPECT_EQ(level.GetNextLevelName(), "");
    // Three spaces rather than an empty string: a name of blanks must count as no name, or the
    // level would try to load a scene called "   ". With no following scene either, the start
    // scene is what remains.
    level.GotoNextLevel("   ");
    StepSeconds(level.OutroFadeDuration + 0.1f);
    EXPECT_EQ(notices.Count(std::string("Load ") + StartName), 1);
    platform::GameObject::Destroy(game.GetGameObject());
}

TEST_F(LevelManagerTest, CharactersReadTheLevelsDefaultsAndTheirFallbacksWithoutALevel) {
    // Read before any level exists, so this is the fallback. The same value must come back at the
    // end, once the level is gone.
    EXPECT_FLOAT_EQ(GameEngine::CharacterControllerAbility::RaycastSpace(), 0.5f);
    LevelManager& level = MakeLevelManager(false);
    level.RaycastSpace = 0.3f;
    level.DefaultCharacterSpeed = 7.0f;
    level.DefaultCharacterRotationSpeed = 45.0f;
    platform::GameObject& o = Create("Walker");
    auto& movement = o.AddComponent<GameEngine::CharacterMovement>();
    auto& rotation = o.AddComponent<GameEngine::CharacterRotationMovement>();
    // The fields were changed after the manager was created and no step has run since, so the
    // readers must ask the current level on each call.
    EXPECT_FLOAT_EQ(GameEngine::CharacterControllerAbility::RaycastSpace(), 0.3f);
    EXPECT_FLOAT_EQ(movement.DefaultCharacterSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(rotation.RotationSpeed(), 45.0f);
    platform::GameObject::Destroy(level.GetGameObject());
    Step(1);
    EXPECT_FLOAT_EQ(GameEngine::CharacterControllerAbility::RaycastSpace(), 0.5f);
    // The same component that read 7 a moment ago now gives the fallback, so it kept neither the
    // level's value nor a reference to the destroyed level.
    EXPECT_FLOAT_EQ(movement.DefaultCharacterSpeed(), GameEngine::CharacterMovement::FallbackCharacterSpeed);
}

TEST_F(LevelManagerTest, AFatalHitOnThePlayerGoesThroughTheLevelsKillRoad) {
    LevelManager& level = MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    MakeCheckPoint({0, 0, 0});
    StartLevel();
    notices.Clear();
    GameEngine::Health& health = *level.Player->CharacterHealth();

    // The damage is 5 more than the health left, so the check for 0 below also shows that health
    // stops there and does not go to -5.
    health.Damage(health.CurrentHealth + 5, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(level.Player->ConditionState->CurrentState(), Character::CharacterConditions::Dead);
    EXPECT_EQ(health.CurrentHealth, 0);
    StepSeconds(level.RespawnDelay + 0.1f);
    // The same three notices as after a direct KillPlayer call, so damage alone is enough to start
    // the level's death and respawn sequence.
    EXPECT_EQ(notices.Words(), (Words{"PlayerDeath", "Points Set 0", "Respawn"}));
}

TEST_F(LevelManagerTest, ANonPlayerCharacterDyingTakesThePlayerDownSilently) {
    LevelManager& level = MakeLevelManager();
    level.RestartLevelFromStartWhenPlayerDead = false;
    MakeCheckPoint({0, 0, 0});
    StartLevel();
    Character& block = MakeBody(Character::CharacterTypes::AI, {5, 0, 5}, "Block");
    Step(1);
    notices.Clear();

    block.CharacterHealth()->Kill(true);
    // Checked without a step in between: the player is already dead when the block's Kill returns.
    EXPECT_EQ(level.Player->ConditionState->CurrentState(), Character::CharacterConditions::Dead);
    // Killed with Kill(false): no notice of its own; the road that killed the block decides what follows.
    StepSeconds(level.RespawnDelay + 0.1f);
    EXPECT_EQ(notices.Count("PlayerDeath"), 0);
    EXPECT_EQ(notices.Count("Respawn"), 0);
}

TEST_F(LevelManagerTest, TheTouchSkipCompletesTheLevelThenLeavesForTheNextOne) {
    GameManager& game = MakeGameManager();
    game.StartScene = StartName;
    // This level has no player, so the skip and the leave that follows it have to work without
    // one.
    LevelManager& level = MakeLevelManager(false);
    auto& touch = Create("Touch").AddComponent<GameEngine::GETouchInput>();
    Step(1);
    notices.Clear();

    touch.GoToLevel();
    StepSeconds(level.OutroFadeDuration + 0.1f);
    // No progress list: the next level in progress order is none, which leads to the start scene.
    EXPECT_EQ(notices.Words(), (Words{"LevelComplete", "Save", "LevelEnd", "Save", "UnPause",
                                      std::string("Load ") + StartName}));
    platform::GameObject::Destroy(game.GetGameObject());
}

// A millionth of a unit between rays would ask each controller for millions of rays a frame: the scene is refused
// with a line naming the level's field and the spacings content may use.
TEST(LevelManagerContent, ARaycastSpaceFinerThanTheBoundIsAContentError) {
    LevelScene scene;
    scene.WriteScene("Fine", R"({"objects": [{"id": "level", "components": [{"type": "LevelManager", "fields": {
    "RaycastSpace": 0.000001}}]}]})");
    platform::LogCapture log;
    platform::SceneManager::LoadScene("Fine");
    scene.Step(2);
    // The message leads from the scene file to the object's id, the component and the field, so an
    // author can find the value. 0.000001 prints as 1e-06, which the expected text has to match.
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error,
                                  "content/scenes/Fine.scene.json: object 'level' component 'LevelManager' field "
                                  "'RaycastSpace': expected a value in 0.02..1000, got 1e-06"))
        << (log.Entries().empty() ? std::string("no log") : log.Entries().front().Text);
    EXPECT_EQ(LevelManager::TryGetInstance(), nullptr) << "a scene with an error is not built";
}

TEST(LevelManagerContent, ASceneAuthorsTheLevelPartsByTheirNames) {
    LevelScene scene;
    // The six waits run from 2 to 7 with no value repeated, so two fields read into each other's
    // place would show up. A new authored field needs both a value here and a check below.
    scene.WriteScene("Authored", R"({"objects": [
  {"id": "entry", "name": "Entry", "position": [1, 0, 2]},
  {"id": "level", "name": "Level", "components": [{"type": "LevelManager", "fields": {
    "PlayerTemplate": "LevelTestPlayer", "RaycastSpace": 0.25, "DefaultCharacterSpeed": 4,
    "DefaultCharacterRotationSpeed": 120, "SpawnEffect": "LevelTestEffect", "SpawnEffectOffset": [0, 1, 0],
    "SpawnSfxVolume": 0.5, "RestartLevelFromStartWhenPlayerDead": false, "ShowMobileControls": false,
    "CheckpointAttributionAxis": "X", "CheckpointAttributionDirection": "Descending", "PointsOfEntry": ["entry"],
    "IntroFadeDuration": 2, "OutroFadeDuration": 3, "RespawnDelay": 4, "LevelStartDelay": 5,
    "InputDelayAfterSpawn": 6, "SpawnEffectDelay": 7}}]},
  {"id": "cp", "name": "CP", "components": [{"type": "BoxCollider", "fields": {"IsTrigger": true}},
    {"type": "CheckPoint", "fields": {"FacingDirection": "Back"}}]},
  {"id": "kill", "name": "Kill", "components": [{"type": "BoxCollider", "fields": {"IsTrigger": true}},
    {"type": "KillOnTouch", "fields": {"KillableCharacterType": ["Player", "AI"]}}]},
  {"id": "auto", "name": "Auto", "components": [{"type": "AutoRespawn", "fields": {
    "RespawnOnPlayerRespawn": false, "RepositionToInitOnPlayerRespawn": true, "AutoRespawnDuration": 2.5,
    "RespawnEffect": "LevelTestEffect", "RespawnSfxVolume": 0.25}}]}
]})");
    platform::LogCapture log;
    ASSERT_TRUE(platform::SceneManager::LoadScene("Authored"));
    scene.Step(1);
    // An unknown field or a value that cannot be read should show up as an error, so an empty
    // error log is checked before the single values.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    LevelManager* level = LevelManager::TryGetInstance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->PlayerTemplate.Name, "LevelTestPlayer");
    EXPECT_FLOAT_EQ(level->RaycastSpace, 0.25f);
    EXPECT_FLOAT_EQ(level->DefaultCharacterSpeed, 4.0f);
    EXPECT_FLOAT_EQ(level->DefaultCharacterRotationSpeed, 120.0f);
    EXPECT_EQ(level->SpawnEffect.Name, "LevelTestEffect");
    EXPECT_FLOAT_EQ(level->SpawnEffectOffset.y, 1.0f);
    EXPECT_FLOAT_EQ(level->SpawnSfxVolume, 0.5f);
    EXPECT_FALSE(level->RestartLevelFromStartWhenPlayerDead);
    EXPECT_FALSE(level->ShowMobileControls);
    EXPECT_EQ(level->CheckpointAttributionAxis, CheckpointsAxis::X);
    EXPECT_EQ(level->CheckpointAttributionDirection, CheckpointDirections::Descending);
    ASSERT_EQ(level->PointsOfEntry.size(), 1u);
    ASSERT_TRUE(level->PointsOfEntry[0]);
    // The scene refers to the object by its id, "entry", while its name is "Entry". Finding that
    // name shows that the reference was resolved to the object itself.
    EXPECT_EQ(level->PointsOfEntry[0]->Name(), "Entry");
    const std::vector<float> waits = {level->IntroFadeDuration, level->OutroFadeDuration, level->RespawnDelay,
                                      level->LevelStartDelay, level->InputDelayAfterSpawn, level->SpawnEffectDelay};
    EXPECT_EQ(waits, (std::vector<float>{2, 3, 4, 5, 6, 7}));

    platform::Engine& engine = scene.Engine();
    auto* checkpoint = engine.FindObjectOfType<CheckPoint>();
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->FacingDirection, Character::FacingDirections::Back);
    auto* kill = engine.FindObjectOfType<GameEngine::KillOnTouch>();
    ASSERT_NE(kill, nullptr);
    // The list of two names is merged into one mask: two single-bit flags with the values 1 and 2
    // combine to 3. If only the last name were kept, the result would be 1 or 2.
    EXPECT_EQ(static_cast<int>(kill->KillableCharacterType), 3);
    auto* autoRespawn = engine.FindObjectOfType<GameEngine::AutoRespawn>();
    ASSERT_NE(autoRespawn, nullptr);
    EXPECT_FALSE(autoRespawn->RespawnOnPlayerRespawn);
    EXPECT_TRUE(autoRespawn->RepositionToInitOnPlayerRespawn);
    EXPECT_FLOAT_EQ(autoRespawn->AutoRespawnDuration, 2.5f);
    EXPECT_EQ(autoRespawn->RespawnEffect.Name, "LevelTestEffect");
    EXPECT_FLOAT_EQ(autoRespawn->RespawnSfxVolume, 0.25f);
}

}  // namespace
