/*
 * Drives a level from its first frame to the load of the next scene, mostly through sequences that
 * wait between steps. Start creates the player hidden, collects and sorts the checkpoints, then
 * shows and places the player and announces the level start. FindSpawnPoint decides the place for
 * both the spawn effect and the player, using the game manager's stored entry or
 * CurrentCheckPoint. A death leads either to a reload through GotoLevelCo, which also serves
 * restarts and exits, or to a respawn at the current checkpoint. Player and the checkpoints are
 * shared by these sequences, so they are read again after a wait.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cctype>

#include "game/achievements/AchievementSeam.h"
#include "game/character/abilities/CharacterPause.h"
#include "game/character/abilities/Health.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/core/events/SoundManagerSettings.h"
#include "game/input/InputManager.h"
#include "game/input/MovementControls.h"
#include "game/level/CheckPoint.h"
#include "game/level/GameManager.h"
#include "game/level/LoadingSceneManager.h"
#include "game/level/progress/ProgressManager.h"
#include "game/level/Respawnable.h"
#include "game/sound/SoundSeam.h"
#include "game/ui/GUIManager.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

float AxisCoordinate(const platform::Vector3& position, CheckpointsAxis axis) {
    switch (axis) {
        case CheckpointsAxis::X: return position.x;
        case CheckpointsAxis::Y: return position.y;
        case CheckpointsAxis::Z: return position.z;
    }
    // Reached only by a value outside the enumeration, which is treated as Z.
    return position.z;
}

// An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can hold for
// non-ASCII text.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

platform::Camera* LevelManager::MainCamera() const { return _mainCamera.Get(); }

void LevelManager::Awake() {
    // The base class goes first so that its own Awake work is done before this level's.
    Singleton<LevelManager>::Awake();
    _mainCamera = platform::Camera::Main();
}

void LevelManager::Start() {
    // A scene may create its camera after the manager; by the first start every object of the scene exists.
    if (!_mainCamera) _mainCamera = platform::Camera::Main();
    CheckMobileControls();
    LevelGUIStart();
    // Started last, after the controls and the level card are set up; the rest of the level start
    // happens inside this sequence, spread over its delays.
    StartSequence(LevelStartSequence());
}

void LevelManager::CheckMobileControls() {
    if (ShowMobileControls) {
        if (InputManager* input = InputManager::TryGetInstance()) input->ControlsModeDetection();
    } else if (GUIManager* gui = GUIManager::TryGetInstance()) {
        gui->SetMobileControlsActive(false, MovementControls::Joystick, MovementControlsPosition::Mixed);
    }
}

// Without a GUI manager the whole step is skipped, the opening fade-out notice included.
void LevelManager::LevelGUIStart() {
    GUIManager* gui = GUIManager::TryGetInstance();
    if (!gui) return;
    ProgressManager* progress = ProgressManager::TryGetInstance();
    // Having no progress manager is treated like an index below 0: the level name is hidden.
    const int index = progress ? progress->GetSceneIndex(platform::SceneManager::ActiveSceneName()) : -1;
    // The card shows the level's own name, which the GUI manager looks up by the scene's name.
    if (index < 0)
        gui->HideLevelName();
    else
        gui->ShowLevelName(platform::SceneManager::ActiveSceneName(), false);
    EventManager::TriggerEvent(FadeOutEvent(IntroFadeDuration));
}

// The order matters: the player has to exist before it is hidden, and the checkpoints have to be
// sorted before a spawn point can be looked up. With the default delays the player appears after 1
// s and LevelStart follows 1.5 s later, 2.5 s of game time in all. Without a player the sequence
// ends at once, and neither LevelStart nor the Load notice is sent.
platform::Sequence LevelManager::LevelStartSequence() {
    InstantiatePlayableCharacters();
    if (!Player) co_return;
    // Hidden until the start delay is over, so the player is not active in the level before it has
    // been placed.
    Player->GetGameObject().SetActive(false);
    Initialization();
    // Runs beside this sequence with its own delay, which by default equals LevelStartDelay, so
    // effect and player are timed to appear together.
    StartSequence(SpawnEffectSequence());
    co_await platform::WaitForSeconds(LevelStartDelay);

    // Tested again because the player may have been destroyed during the wait.
    if (Player) {
        // Activated before placing, since an inactive character ignores RespawnAt.
        Player->GetGameObject().SetActive(true);
        SpawnCharacter();
    }
    CheckpointAssignment();
    co_await platform::WaitForSeconds(InputDelayAfterSpawn);

    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelStart));
    EventManager::TriggerEvent(GameEvent("Load"));
}

void LevelManager::InstantiatePlayableCharacters() {
    // Cleared first, so each early return below leaves no player, and LevelStartSequence then
    // stops.
    Player = {};
    const GameManager* game = GameManager::TryGetInstance();
    const bool stored = game && !game->StoredCharacter.IsEmpty();
    // Bound by reference to one of the two templates; a stored character wins over the level's
    // own.
    const platform::TemplateRef& source = stored ? game->StoredCharacter : PlayerTemplate;
    if (source.IsEmpty()) return;

    platform::GameObject* copy = source.Instantiate();
    if (!copy) return;  // the template logged why
    copy->SetName(source.Name);
    Character* character = copy->GetComponent<Character>();
    if (!character) {
        platform::Log::Error("LevelManager on '" + GetGameObject().Name() + "': player template '" + source.Name +
                             "' has no Character component; expected a character template, so no player is made");
        // The copy already stands in the scene, so it has to be removed or it would remain there
        // without anyone controlling it.
        platform::GameObject::Destroy(*copy);
        return;
    }
    // Only the level's own template gets this check; a stored character is accepted whatever its
    // type. The warning does not stop the player from being used.
    if (!stored && character->CharacterType != Character::CharacterTypes::Player)
        platform::Log::Warning("LevelManager : The Character you've set in the LevelManager isn't a Player.");
    Player = character;
}

// Rebuilds the ordered checkpoint list and makes its first element current. With checkpoints at z
// 20, 0 and 10, ascending order starts at 0 and descending order at 20.
void LevelManager::Initialization() {
    Checkpoints.clear();
    if (platform::Engine* engine = platform::Engine::Current()) engine->FindObjectsOfType(Checkpoints);
    const CheckpointsAxis axis = CheckpointAttributionAxis;
    const bool descending = CheckpointAttributionDirection == CheckpointDirections::Descending;
    // The sort is stable, so checkpoints with equal coordinates keep the order in which the engine
    // listed them.
    std::stable_sort(Checkpoints.begin(), Checkpoints.end(), [axis, descending](CheckPoint* a, CheckPoint* b) {
        const float ca = AxisCoordinate(a->GetTransform().Position(), axis);
        const float cb = AxisCoordinate(b->GetTransform().Position(), axis);
        return descending ? ca > cb : ca < cb;
    });
    CurrentCheckPoint = Checkpoints.empty() ? nullptr : Checkpoints.front();
}

// Gives each respawnable object to the last checkpoint, in level order, that does not lie beyond
// it. It relies on the order made by Initialization. An object lying before the first checkpoint
// is assigned to none.
void LevelManager::CheckpointAssignment() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    std::vector<Respawnable*> respawnables;
    engine->FindObjectsOfType(respawnables);
    const bool descending = CheckpointAttributionDirection == CheckpointDirections::Descending;
    for (Respawnable* respawnable : respawnables) {
        // Respawnable offers no transform here, so the object is cross-cast to its component side;
        // one that is not a component has no position and is skipped.
        auto* component = dynamic_cast<platform::Component*>(respawnable);
        if (!component) continue;
        const float position = AxisCoordinate(component->GetTransform().Position(), CheckpointAttributionAxis);
        // Walks from the end of the level back to its start. With ascending checkpoints at 0, 10
        // and 20 and an object at 14, the one at 20 gives d = -6 and is passed over, then the one
        // at 10 gives d = 4 and takes it. In descending order the signs swap, and the same object
        // goes to the one at 20.
        for (auto it = Checkpoints.rbegin(); it != Checkpoints.rend(); ++it) {
            const float d = position - AxisCoordinate((*it)->GetTransform().Position(), CheckpointAttributionAxis);
            if ((d < 0.0f && !descending) || (d > 0.0f && descending)) continue;
            (*it)->AssignObjectToCheckPoint(*respawnable);
            break;
        }
    }
}

// Writes point and facing only when it returns true, so callers must test the result before using
// point.
bool LevelManager::FindSpawnPoint(platform::Transform*& point, Character::FacingDirections& facing,
                                  bool logErrors) const {
    const std::string scene = platform::SceneManager::ActiveSceneName();
    if (const GameManager* game = GameManager::TryGetInstance()) {
        if (const PointsOfEntryStorage* entry = game->GetPointsOfEntry(scene)) {
            const int index = entry->PointOfEntryIndex;
            // The negative test comes before the conversion to size_t, which would turn -1 into a
            // huge index. An index in range can still lead to an unset or destroyed object, hence
            // the separate target test.
            const bool inRange = index >= 0 && index < static_cast<int>(PointsOfEntry.size());
            platform::GameObject* target = inRange ? PointsOfEntry[static_cast<size_t>(index)].Get() : nullptr;
            if (target) {
                point = &target->GetTransform();
                facing = entry->FacingDirection;
                return true;
            }
            // The index was stored by another scene: a level whose entries changed must still place the player.
            if (logErrors)
                platform::Log::Error("LevelManager on '" + GetGameObject().Name() + "': stored point of entry " +
                                     std::to_string(index) + " for scene '" + scene + "' " +
                                     (inRange ? "is not set" : "is out of range") + "; expected an index below " +
                                     std::to_string(PointsOfEntry.size()) +
                                     " with an entry object, using the checkpoint instead");
        }
    }
    if (CurrentCheckPoint) {
        point = &CurrentCheckPoint->GetTransform();
        facing = CurrentCheckPoint->FacingDirection;
        return true;
    }
    return false;
}

// Looks up the place before waiting and keeps a copy of the position, so nothing depends on the
// transform pointer once the delay is over. An entry that cannot be used is not logged here,
// because RegularSpawnCharacter looks it up again and logs it.
platform::Sequence LevelManager::SpawnEffectSequence() {
    platform::Transform* point = nullptr;
    Character::FacingDirections facing = Character::FacingDirections::Forward;
    if (!FindSpawnPoint(point, facing, false)) co_return;
    const platform::Vector3 spawnPosition = point->Position();
    const platform::Quaternion rotation = Character::GetFacingRotation(facing);
    // Without an effect template the sound is dropped as well.
    if (SpawnEffect.IsEmpty()) co_return;
    co_await platform::WaitForSeconds(SpawnEffectDelay);

    const platform::Vector3 effectPosition = spawnPosition + SpawnEffectOffset;
    PlaySfxAt(SpawnSfx, effectPosition, SpawnSfxVolume);
    SpawnEffect.Instantiate(effectPosition, rotation);
}

// The overridable step of the level start; a derived manager can place the player in another way
// and still call RegularSpawnCharacter.
void LevelManager::SpawnCharacter() { RegularSpawnCharacter(); }

void LevelManager::RegularSpawnCharacter() {
    Character* player = Player.Get();
    if (!player) return;
    platform::Transform* point = nullptr;
    Character::FacingDirections facing = Character::FacingDirections::Forward;
    if (!FindSpawnPoint(point, facing, true)) return;
    // Comparing addresses tells where the point came from. A checkpoint does its own placing
    // through SpawnPlayer, while an entry object is only a transform, so the character is put
    // there directly.
    if (CurrentCheckPoint && point == &CurrentCheckPoint->GetTransform())
        CurrentCheckPoint->SpawnPlayer(*player);
    else
        player->RespawnAt(*point, facing);
}

void LevelManager::SetCurrentCheckpoint(CheckPoint* newCheckPoint) { CurrentCheckPoint = newCheckPoint; }

// Returns an empty name both without a progress manager and after the last scene; GotoLevelCo then
// turns it into the start scene.
std::string LevelManager::GetNextLevelName() {
    ProgressManager* progress = ProgressManager::TryGetInstance();
    if (!progress) return {};
    const ProgressScene* next = progress->GetNextScene();
    return next ? next->SceneName : std::string();
}

// Only a blank name is replaced; any other text is passed on unchanged, surrounding spaces
// included.
void LevelManager::GotoNextLevel(const std::string& levelName) {
    GotoLevel(IsBlank(levelName) ? GetNextLevelName() : levelName, true);
}

// Sends the end and save notices while the level is still loaded, then leaves the wait and the
// load to GotoLevelCo. The fade is requested only when a GUI manager exists, but the wait of
// OutroFadeDuration happens either way.
void LevelManager::GotoLevel(const std::string& levelName, bool showLoadingScene) {
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelEnd));
    EventManager::TriggerEvent(GameEvent("Save"));
    if (GUIManager::InstanceExists()) EventManager::TriggerEvent(FadeInEvent(OutroFadeDuration));
    StartSequence(GotoLevelCo(levelName, showLoadingScene));
}

// Follows the same path as GotoLevel but announces Restart instead of LevelEnd and loads the
// active scene again.
void LevelManager::RestartCurrentLevel() {
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Restart));
    EventManager::TriggerEvent(GameEvent("Save"));
    if (GUIManager::InstanceExists()) EventManager::TriggerEvent(FadeInEvent(OutroFadeDuration));
    StartSequence(GotoLevelCo(platform::SceneManager::ActiveSceneName(), true));
}

// Takes the name by value because the body goes on after a wait, when a string passed by reference
// could already be gone.
platform::Sequence LevelManager::GotoLevelCo(std::string levelName, bool showLoadingScene) {
    // Disabled before the wait, so the player is out of action while the screen fades.
    if (Character* player = Player.Get()) player->Disable();
    // A leave from the pause screen runs at time scale 0: waiting in game time would never end.
    if (platform::Time::TimeScale() > 0.0f)
        co_await platform::WaitForSeconds(OutroFadeDuration);
    else
        co_await platform::WaitForSecondsRealtime(OutroFadeDuration);

    // The scene load follows at once, so the effects stay muted through it.
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::UnPause, SoundManagerSettings{false}));
    // An empty name means there is no next scene, so the game returns to its start menu. Without a
    // game manager the empty name goes to the loader as it is.
    if (levelName.empty())
        if (const GameManager* game = GameManager::TryGetInstance()) levelName = game->StartScene;
    if (showLoadingScene)
        LoadingSceneManager::LoadScene(levelName);
    else
        LoadingSceneManager::LoadSceneWithoutLoadingScreen(levelName);
}

// Does nothing without a player or a Health. The Dead test has to come before Kill, as it is what
// makes a second call harmless while the first death is still being handled.
void LevelManager::KillPlayer(Character* player) {
    if (!player) return;
    Health* health = player->CharacterHealth();
    // Falls back to a component lookup when the character holds no health reference of its own.
    if (!health) health = player->GetComponent<Health>();
    if (!health) return;
    // Two deadly volumes in one frame, or a kill during the death sequence, must not die twice: one death
    // notice, one life lost, one reload or respawn.
    if (player->ConditionState && player->ConditionState->CurrentState() == Character::CharacterConditions::Dead)
        return;

    health->Kill(true);
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::PlayerDeath));
    // The reload skips RestartLevelSequence, so the life count, the respawn delay and the points
    // reset there belong to the respawn branch alone.
    if (RestartLevelFromStartWhenPlayerDead)
        StartSequence(GotoLevelCo(platform::SceneManager::ActiveSceneName(), true));
    else
        StartSequence(RestartLevelSequence());
}

platform::Sequence LevelManager::RestartLevelSequence() {
    if (PlayerTemplate.IsEmpty()) co_return;
    // A maximum of 0 or less means lives are off, and the player then respawns without any count.
    if (GameManager* game = GameManager::TryGetInstance(); game && game->MaximumLives > 0) {
        game->LoseLife();
        if (game->CurrentLives <= 0) {
            EventManager::TriggerEvent(EngineEvent(EngineEventTypes::GameOver));
            if (!game->CreditsScene.empty()) LoadingSceneManager::LoadScene(game->CreditsScene);
        }
    }
    co_await platform::WaitForSeconds(RespawnDelay);

    // Read after the delay, so a checkpoint that became current during the wait is the one used.
    if (CheckPoint* checkpoint = CurrentCheckPoint; checkpoint && Player) {
        // A dead player whose health hides it on death is inactive, and an inactive character ignores
        // RespawnAt: bring it back before placing it.
        Player->GetGameObject().SetActive(true);
        checkpoint->SpawnPlayer(*Player);
        PlaySfxAt(RespawnSfx, checkpoint->GetTransform().Position(), RespawnSfxVolume);
    }
    // Sent even when there was no checkpoint or player to place: points return to 0 and listeners
    // hear of the respawn.
    EventManager::TriggerEvent(EnginePointsEvent(PointsMethods::Set, 0));
    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Respawn));
}

void LevelManager::FreezeCharacter() {
    if (Character* player = Player.Get()) player->Freeze();
}

void LevelManager::UnFreezeCharacter() {
    if (Character* player = Player.Get()) player->UnFreeze();
}

// Does not flip anything itself but brings the character in line with the game's Paused flag, so
// the flag has to be updated before this call. Without a game manager the character is unpaused.
void LevelManager::ToggleCharacterPause() {
    Character* player = Player.Get();
    if (!player) return;
    CharacterPause* pause = player->GetComponent<CharacterPause>();
    if (!pause) return;
    const GameManager* game = GameManager::TryGetInstance();
    if (game && game->Paused)
        pause->PauseCharacter();
    else
        pause->UnPauseCharacter();
}

// The achievement rules arrive with the achievements; until then a level's authored calls do nothing.
void LevelManager::ActivateAchievement_NotSoEasy() { AchievementSeam::Activate("NotSoEasy"); }
void LevelManager::ActivateAchievement_EnvironmentalAwareness() { AchievementSeam::Activate("EnvironmentalAwareness"); }
void LevelManager::ActivateAchievement_WowWowWow() { AchievementSeam::Activate("WowWowWow"); }
void LevelManager::ActivateAchievement_EarlyStagesOfTesmora() { AchievementSeam::Activate("EarlyStagesOfTesmora"); }

}  // namespace GameEngine
