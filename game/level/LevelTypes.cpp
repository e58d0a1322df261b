/*
 * Describes level components to the content type registry, so that scene data can name a type,
 * fill its members and call its operations. RegisterLevelTypes is the way in: it passes the
 * registry to two helpers, one for the level manager with its enums and one for the smaller parts,
 * and then adds a content rule about soft locks. The strings are the contract with content: a C++
 * member can be renamed as long as its string stays, but a changed string no longer matches
 * content that uses the old one.
 */
#include "game/level/LevelTypes.h"

#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/KillOnTouch.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/level/AutoRespawn.h"
#include "game/level/CheckPoint.h"
#include "game/level/CheckpointsAxis.h"
#include "game/level/LevelManager.h"
#include "game/level/SoftLockCheck.h"
#include "game/level/Spinner.h"
#include "game/level/WingEnvironment.h"
#include "platform/scene/ContentCheck.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {

using CharacterTypes = Character::CharacterTypes;

// Content lists the kinds, ["Player"] or ["Player", "AI"].
void SetKillableCharacterType(KillOnTouch& kill, std::vector<CharacterTypes> kinds) {
    // Content gives a list while the component keeps one combined value, which KindFlags makes
    // from it. The result is assigned, not merged, so ["AI"] replaces an earlier value that
    // included Player.
    kill.KillableCharacterType = Character::KindFlags(kinds);
}

// The enums are registered first, so their names are in the registry before LevelManager's fields
// are described.
void RegisterLevelManager(platform::TypeRegistry& registry) {
    // Content writes the axis as a word, so the enum's numbers can change without touching scene
    // files. A new axis needs an entry here before content can name it.
    registry.Enum<CheckpointsAxis>("CheckpointsAxis",
                                   {{"X", CheckpointsAxis::X}, {"Y", CheckpointsAxis::Y}, {"Z", CheckpointsAxis::Z}});
    registry.Enum<CheckpointDirections>(
        "CheckpointDirections",
        {{"Ascending", CheckpointDirections::Ascending}, {"Descending", CheckpointDirections::Descending}});

    // RaycastSpace takes its limits from CharacterControllerAbility, so the range is stated in one
    // place. GotoNextLevel and GotoLevel go through lambdas that the plus sign turns into plain
    // function pointers, which lets the registry deduce their parameters; this works only while
    // they capture nothing. GotoLevel's pointer carries no default argument, so loadingScreen is a
    // full part of its signature. The other operations are passed as member pointers.
    registry.Register<LevelManager>("LevelManager")
        .Field("PlayerTemplate", &LevelManager::PlayerTemplate)
        .Field("RaycastSpace", &LevelManager::RaycastSpace, CharacterControllerAbility::MinRaycastSpace,
               CharacterControllerAbility::MaxRaycastSpace)
        .Field("DefaultCharacterSpeed", &LevelManager::DefaultCharacterSpeed)
        .Field("DefaultCharacterRotationSpeed", &LevelManager::DefaultCharacterRotationSpeed)
        .Field("SpawnEffect", &LevelManager::SpawnEffect)
        .Field("SpawnEffectOffset", &LevelManager::SpawnEffectOffset)
        .Field("SpawnSfx", &LevelManager::SpawnSfx)
        .Field("SpawnSfxVolume", &LevelManager::SpawnSfxVolume)
        .Field("RespawnSfx", &LevelManager::RespawnSfx)
        .Field("RespawnSfxVolume", &LevelManager::RespawnSfxVolume)
        .Field("RestartLevelFromStartWhenPlayerDead", &LevelManager::RestartLevelFromStartWhenPlayerDead)
        .Field("ShowMobileControls", &LevelManager::ShowMobileControls)
        .Field("CheckpointAttributionAxis", &LevelManager::CheckpointAttributionAxis)
        .Field("CheckpointAttributionDirection", &LevelManager::CheckpointAttributionDirection)
        .Field("PointsOfEntry", &LevelManager::PointsOfEntry)
        .Field("IntroFadeDuration", &LevelManager::IntroFadeDuration)
        .Field("OutroFadeDuration", &LevelManager::OutroFadeDuration)
        .Field("RespawnDelay", &LevelManager::RespawnDelay)
        .Field("LevelStartDelay", &LevelManager::LevelStartDelay)
        .Field("InputDelayAfterSpawn", &LevelManager::InputDelayAfterSpawn)
        .Field("SpawnEffectDelay", &LevelManager::SpawnEffectDelay)
        .Operation("GotoNextLevel", +[](LevelManager& level, std::string name) { level.GotoNextLevel(name); })
        .Operation("GotoLevel",
                   +[](LevelManager& level, std::string name, bool loadingScreen) { level.GotoLevel(name, loadingScreen); })
        .Operation("RestartCurrentLevel", &LevelManager::RestartCurrentLevel)
        .Operation("FreezeCharacter", &LevelManager::FreezeCharacter)
        .Operation("UnFreezeCharacter", &LevelManager::UnFreezeCharacter)
        .Operation("ToggleCharacterPause", &LevelManager::ToggleCharacterPause)
        .Operation("ActivateAchievement_NotSoEasy", &LevelManager::ActivateAchievement_NotSoEasy)
        .Operation("ActivateAchievement_EnvironmentalAwareness",
                   &LevelManager::ActivateAchievement_EnvironmentalAwareness)
        .Operation("ActivateAchievement_WowWowWow", &LevelManager::ActivateAchievement_WowWowWow)
        .Operation("ActivateAchievement_EarlyStagesOfTesmora", &LevelManager::ActivateAchievement_EarlyStagesOfTesmora);
}

// Field binds a data member directly, so no code of the component runs when it is set. Where
// content's form differs from the stored one, use Property with a setter, as KillOnTouch does.
void RegisterLevelParts(platform::TypeRegistry& registry) {
    registry.Register<CheckPoint>("CheckPoint")
        .Field("FacingDirection", &CheckPoint::FacingDirection)
        .Field("CheckPointSfx", &CheckPoint::CheckPointSfx)
        .Field("CheckPointSfxVolume", &CheckPoint::CheckPointSfxVolume)
        .Field("OnReached", &CheckPoint::OnReached);

    // Kill and Revive are offered by name as well as the fields, so content can call them;
    // changing either string would cut off content that does.
    registry.Register<AutoRespawn>("AutoRespawn")
        .Field("RespawnOnPlayerRespawn", &AutoRespawn::RespawnOnPlayerRespawn)
        .Field("RepositionToInitOnPlayerRespawn", &AutoRespawn::RepositionToInitOnPlayerRespawn)
        .Field("AutoRespawnDuration", &AutoRespawn::AutoRespawnDuration)
        .Field("RespawnEffect", &AutoRespawn::RespawnEffect)
        .Field("RespawnSfx", &AutoRespawn::RespawnSfx)
        .Field("RespawnSfxVolume", &AutoRespawn::RespawnSfxVolume)
        .Field("OnRevive", &AutoRespawn::OnRevive)
        .Operation("Kill", &AutoRespawn::Kill)
        .Operation("Revive", &AutoRespawn::Revive);

    // Only the killable kinds need the setter above, because they arrive as a list; the sound and
    // its volume are stored as given.
    registry.Register<KillOnTouch>("KillOnTouch")
        .Property("KillableCharacterType", &SetKillableCharacterType)
        .Field("KillSfx", &KillOnTouch::KillSfx)
        .Field("KillSfxVolume", &KillOnTouch::KillSfxVolume);

    // No limits are passed here, unlike for RaycastSpace, so this registration puts no bounds on
    // the speed.
    registry.Register<Spinner>("Spinner")
        .Field("Axis", &Spinner::Axis)
        .Field("DegreesPerSecond", &Spinner::DegreesPerSecond);

    registry.Register<WingEnvironment>("WingEnvironment")
        .Field("Environments", &WingEnvironment::Environments)
        .Field("Wing", &WingEnvironment::Wing);
}

}  // namespace

// Call this before reading content that uses these types. The descriptions go into the registry
// passed in, while the soft-lock rule is added through a static call on ContentCheck and is not
// tied to that registry.
void RegisterLevelTypes(platform::TypeRegistry& registry) {
    RegisterLevelManager(registry);
    RegisterLevelParts(registry);
    // What would leave a player stuck: exits to nowhere, unreachable levels, keys without doors, replays of scenes
    // that are gone.
    platform::ContentCheck::AddContentRule("soft locks", SoftLockCheck::CheckContent);
}

}  // namespace GameEngine
