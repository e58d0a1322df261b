#pragma once
// Runs one level's life: creates the player, places it at a stored point of entry or the first checkpoint,
// announces the level start after its delays, keeps the current checkpoint, handles the player's death
// (reload or respawn, with lives), restarts and leaves the level. Also holds level-wide character defaults.

#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/level/CheckpointsAxis.h"
#include "game/character/abilities/Character.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}

namespace GameEngine {

class CheckPoint;

class LevelManager : public Singleton<LevelManager> {
public:
    /// The player character created when the game manager holds no stored character; empty for none.
    platform::TemplateRef PlayerTemplate;
    /// units, ray spacing read by every character controller of the level.
    float RaycastSpace = 0.5f;
    /// units/s, walking speed read by character movement.
    float DefaultCharacterSpeed = 3.0f;
    /// degrees/s, turning speed read by rotation movement.
    float DefaultCharacterRotationSpeed = 90.0f;
    /// Effect template created where the player is placed; empty means no effect and no spawn sound.
    platform::TemplateRef SpawnEffect;
    /// units, added to the spawn position to place the effect and its sound.
    platform::Vector3 SpawnEffectOffset;
    /// Sound played with the spawn effect; empty for none.
    platform::AssetPath SpawnSfx;
    /// 0..1, volume of that sound.
    float SpawnSfxVolume = 1.0f;
    /// Sound played where the player comes back at a checkpoint after a death; empty for none.
    platform::AssetPath RespawnSfx;
    /// 0..1, volume of RespawnSfx.
    float RespawnSfxVolume = 1.0f;
    /// On death, reload the level (true) or respawn at the current checkpoint (false).
    bool RestartLevelFromStartWhenPlayerDead = true;
    /// Let the input manager choose the control mode; false hides the on-screen controls.
    bool ShowMobileControls = true;
    /// Axis along which checkpoints are ordered.
    CheckpointsAxis CheckpointAttributionAxis = CheckpointsAxis::Z;
    /// Order of checkpoints along that axis.
    CheckpointDirections CheckpointAttributionDirection = CheckpointDirections::Ascending;
    /// Entry points of this level (objects whose transforms place the player), indexed by a stored point of
    /// entry; a destroyed or unset element falls back to the checkpoint.
    std::vector<platform::Ref<platform::GameObject>> PointsOfEntry;
    /// s, fade that clears the screen at level start.
    float IntroFadeDuration = 1.0f;
    /// s, fade to dark when leaving, and the wait before the scene change.
    float OutroFadeDuration = 1.0f;
    /// s of game time between death and respawn at a checkpoint.
    float RespawnDelay = 2.0f;
    /// s of game time between the level start and the player's appearance.
    float LevelStartDelay = 1.0f;
    /// s of game time between the player's appearance and the LevelStart notice.
    float InputDelayAfterSpawn = 1.5f;
    /// s of game time between the level start and the spawn effect.
    float SpawnEffectDelay = 1.0f;

    // Run-time state.
    platform::Ref<Character> Player;
    // Ordered along the attribution axis; rebuilt at every level start.
    std::vector<CheckPoint*> Checkpoints;
    CheckPoint* CurrentCheckPoint = nullptr;
    // The camera found when the manager was created; none without one.
    platform::Camera* MainCamera() const;

    // Lifecycle.
    void Awake() override;
    void Start() override;

    virtual void InstantiatePlayableCharacters();
    virtual platform::Sequence LevelStartSequence();
    virtual platform::Sequence SpawnEffectSequence();
    virtual void Initialization();
    virtual void CheckpointAssignment();
    virtual void LevelGUIStart();
    virtual void CheckMobileControls();
    virtual void SpawnCharacter();
    virtual void RegularSpawnCharacter();
    virtual void SetCurrentCheckpoint(CheckPoint* newCheckPoint);
    // The next scene in progress order, or "" at the end of the game.
    virtual std::string GetNextLevelName();
    // Blank name: the next scene in progress order.
    virtual void GotoNextLevel(const std::string& levelName);
    virtual void GotoLevel(const std::string& levelName, bool showLoadingScene);
    virtual platform::Sequence GotoLevelCo(std::string levelName, bool showLoadingScene);
    virtual void KillPlayer(Character* player);
    virtual void RestartCurrentLevel();
    virtual platform::Sequence RestartLevelSequence();
    virtual void FreezeCharacter();
    virtual void UnFreezeCharacter();
    virtual void ToggleCharacterPause();

    // Bound to authored scene actions; each activates the achievement rule of the same name through the
    // achievement seam.
    virtual void ActivateAchievement_NotSoEasy();
    virtual void ActivateAchievement_EnvironmentalAwareness();
    virtual void ActivateAchievement_WowWowWow();
    virtual void ActivateAchievement_EarlyStagesOfTesmora();

    // Where the player would be placed now: the stored point of entry of the active scene when it is valid,
    // else the current checkpoint. False with neither. A stored entry that does not exist here is logged when
    // `logErrors`.
    bool FindSpawnPoint(platform::Transform*& point, Character::FacingDirections& facing, bool logErrors) const;

protected:
    platform::Ref<platform::Camera> _mainCamera;
};

}  // namespace GameEngine
