/*
 * Passes one type registry through the registration function of each game subsystem in turn. The
 * calls run in the order written and add to the same registry, so later ones run with the earlier
 * entries already in place. Nothing is returned, so a caller gets no result to check.
 */
#include "game/GameTypes.h"

#include "game/achievements/AchievementTypes.h"
#include "game/character/abilities/AbilityTypes.h"
#include "game/character/abilities/LifeTypes.h"
#include "game/character/controller/ControllerTypes.h"
#include "game/character/controller/PathAndVolumeTypes.h"
#include "game/input/InputTypes.h"
#include "game/ui/UITypes.h"
#include "game/level/progress/ProgressTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/GameFlowTypes.h"
#include "game/level/triggers/TriggerTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/debug/DebugTypes.h"
#include "game/dialogue/DialogueTypes.h"
#include "game/localization/LocalizationTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/settings/SettingsTypes.h"
#include "game/sound/SoundTypes.h"
#include "game/paths/PathTypes.h"
#include "game/tutorials/TutorialTypes.h"
#include "game/projectiles/ProjectileTypes.h"
#include "game/scenarios/ScenarioTypes.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

// Each subsystem registers its own types in a <Subsystem>Types.cpp beside its code; one line each here.
void RegisterGameTypes(platform::TypeRegistry& registry) {
    (void)registry;
    // The order of the includes above differs from this one and has no effect on it; only the
    // order of these calls decides what is registered first.
    RegisterControllerTypes(registry);
    RegisterPathAndVolumeTypes(registry);
    RegisterAbilityTypes(registry);
    // Life types sit in the abilities folder but have their own function, so the ability call does
    // not stand in for this one.
    RegisterLifeTypes(registry);
    RegisterUITypes(registry);
    RegisterInputTypes(registry);
    RegisterProgressTypes(registry);
    RegisterLevelTypes(registry);
    RegisterGameFlowTypes(registry);
    RegisterTriggerTypes(registry);
    RegisterCameraTypes(registry);
    RegisterDialogueTypes(registry);
    RegisterLocalizationTypes(registry);
    RegisterSoundTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterAchievementTypes(registry);
    // Comes from game/paths and is separate from RegisterPathAndVolumeTypes, which belongs to the
    // character controller; both calls are needed.
    RegisterPathTypes(registry);
    RegisterTutorialTypes(registry);
    RegisterProjectileTypes(registry);
    RegisterDebugTypes(registry);
    RegisterMenuTypes(registry);
    RegisterScenarioTypes(registry);
}

}  // namespace GameEngine
