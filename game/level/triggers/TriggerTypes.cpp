/*
 * Binds the level trigger components and the button-activation ability to the names that authored
 * content uses for them. One function makes a chain of calls per type on the registry it is given:
 * Field ties a name to a data member, Property sends the value through a setter, and Operation
 * ties a name to a member function. TriggerActivated is entered as a base with the settings about
 * characters, uses and prompts, while TriggerZone, which derives from it, adds its key, actions
 * and sound. The quoted names are part of the content format, so changing one means changing the
 * content that uses it.
 */
#include "game/level/triggers/TriggerTypes.h"

#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterButtonActivation.h"
#include "game/level/triggers/DoorAnimator.h"
#include "game/level/triggers/FinishLevel.h"
#include "game/level/triggers/FinishLevelCreditsCondition.h"
#include "game/level/triggers/GoToLevelEntryPoint.h"
#include "game/level/triggers/LevelSelectArea.h"
#include "game/level/triggers/TriggerActivated.h"
#include "game/level/triggers/TriggerZone.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {

using CharacterTypes = Character::CharacterTypes;

// Content lists the kinds, ["Player"] or ["Player", "AI"].
void SetRequiredCharacterType(TriggerActivated& zone, std::vector<CharacterTypes> kinds) {
    // Content holds a list while the member holds the one value that KindFlags makes from it. That
    // conversion is why the name is bound with Property and this setter, and not with Field like
    // its neighbours.
    zone.RequiredCharacterType = Character::KindFlags(kinds);
}

}  // namespace

void RegisterTriggerTypes(platform::TypeRegistry& registry) {
    // TriggerEnterAction and TriggerExitAction are virtual, so a call through these member
    // pointers on a TriggerZone runs that class's override, with its use count and key checks.
    registry.RegisterBase<TriggerActivated>("TriggerActivated")
        .Property("RequiredCharacterType", &SetRequiredCharacterType)
        .Field("RequiresButtonActivationAbility", &TriggerActivated::RequiresButtonActivationAbility)
        .Field("AutoActivation", &TriggerActivated::AutoActivation)
        .Field("CanOnlyActivateIfGrounded", &TriggerActivated::CanOnlyActivateIfGrounded)
        .Field("UnlimitedActivations", &TriggerActivated::UnlimitedActivations)
        .Field("MaxNumberOfActivations", &TriggerActivated::MaxNumberOfActivations)
        .Field("WaitUseDelayOnStart", &TriggerActivated::WaitUseDelayOnStart)
        .Field("DelayBetweenUses", &TriggerActivated::DelayBetweenUses)
        .Field("PromptObjectOverride", &TriggerActivated::PromptObjectOverride)
        .Field("AlwaysShowPrompt", &TriggerActivated::AlwaysShowPrompt)
        .Field("ShowPromptWhenColliding", &TriggerActivated::ShowPromptWhenColliding)
        .Field("HidePromptAfterUse", &TriggerActivated::HidePromptAfterUse)
        .Field("PromptRelativePosition", &TriggerActivated::PromptRelativePosition)
        .Operation("TriggerEnterAction", &TriggerActivated::TriggerEnterAction)
        .Operation("TriggerExitAction", &TriggerActivated::TriggerExitAction)
        .Operation("ShowPrompt", &TriggerActivated::ShowPrompt);

    // EnterAction and ExitAction are TriggerZoneEvent members, which have their own FieldCodec so
    // that content can write them as plain action lists. Listeners added by code are not part of
    // what is decoded.
    registry.Register<TriggerZone>("TriggerZone")
        .Field("RequiresKey", &TriggerZone::RequiresKey)
        .Field("KeyID", &TriggerZone::KeyID)
        .Field("EnterAction", &TriggerZone::EnterAction)
        .Field("ExitAction", &TriggerZone::ExitAction)
        .Field("ActivationSfx", &TriggerZone::ActivationSfx)
        .Field("ActivationSfxVolume", &TriggerZone::ActivationSfxVolume);

    // OpenDoor and CloseDoor are entered as operations so that an action list, such as a zone's
    // EnterAction, can name them.
    registry.Register<DoorAnimator>("DoorAnimator")
        .Field("OpenDoorSfx", &DoorAnimator::OpenDoorSfx)
        .Field("CloseDoorSfx", &DoorAnimator::CloseDoorSfx)
        .Field("DoorSfxVolume", &DoorAnimator::DoorSfxVolume)
        .Operation("OpenDoor", &DoorAnimator::OpenDoor)
        .Operation("CloseDoor", &DoorAnimator::CloseDoor);

    registry.Register<FinishLevel>("FinishLevel")
        .Field("LevelName", &FinishLevel::LevelName)
        .Field("LevelEndSfx", &FinishLevel::LevelEndSfx)
        .Field("LevelEndSfxVolume", &FinishLevel::LevelEndSfxVolume)
        .Operation("GoToNextLevel", &FinishLevel::GoToNextLevel);

    registry.Register<GoToLevelEntryPoint>("GoToLevelEntryPoint")
        .Field("LevelEndSfx", &GoToLevelEntryPoint::LevelEndSfx)
        .Field("LevelEndSfxVolume", &GoToLevelEntryPoint::LevelEndSfxVolume)
        .Field("PointOfEntryIndex", &GoToLevelEntryPoint::PointOfEntryIndex)
        .Field("FacingDirection", &GoToLevelEntryPoint::FacingDirection);

    registry.Register<FinishLevelCreditsCondition>("FinishLevelCreditsCondition");

    // The operation is spelled GotoLevel, with a small t, unlike GoToNextLevel on FinishLevel.
    registry.Register<LevelSelectArea>("LevelSelectArea")
        .Field("FindLevelWithIndex", &LevelSelectArea::FindLevelWithIndex)
        .Field("LevelIndex", &LevelSelectArea::LevelIndex)
        .Field("LevelName", &LevelSelectArea::LevelName)
        .Field("ParticleOnEnter", &LevelSelectArea::ParticleOnEnter)
        .Field("NumberContainer", &LevelSelectArea::NumberContainer)
        .Field("LevelEndSfx", &LevelSelectArea::LevelEndSfx)
        .Field("LevelEndSfxVolume", &LevelSelectArea::LevelEndSfxVolume)
        .Operation("GotoLevel", &LevelSelectArea::GotoLevel);

    registry.Register<CharacterButtonActivation>("CharacterButtonActivation")
        .Field("PreventJumpWhenInZone", &CharacterButtonActivation::PreventJumpWhenInZone)
        .Operation("ButtonActivation", &CharacterButtonActivation::ButtonActivation);
}

}  // namespace GameEngine
