/*
 * Describes the character types to the registry as tables of text names against enumerators,
 * member pointers and member functions. A class gets its data as fields and the actions callable
 * by name as operations, and the enumerations are registered ahead of the class they belong to.
 * Nothing is created or run here; the code behind the names lives in the classes themselves.
 */
#include "game/character/abilities/AbilityTypes.h"

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/abilities/CharacterModelAnimator.h"
#include "game/character/abilities/CharacterMovement.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

// The strings are the content's side of the contract and the C++ names the code's side. A member
// can be renamed in code alone, but changing a string breaks the scenes and templates that use it.
// A new field or enumerator stays out of their reach until it has a line here.
void RegisterAbilityTypes(platform::TypeRegistry& registry) {
    using Types = Character::CharacterTypes;
    using Facing = Character::FacingDirections;
    using SpawnFacing = Character::SpawnFacingDirections;
    // Content picks one kind by name. Code that accepts several kinds combines them with
    // Character::KindFlags.
    registry.Enum<Types>("CharacterTypes", {{"Player", Types::Player}, {"AI", Types::AI}});
    registry.Enum<Facing>("FacingDirections", {{"Left", Facing::Left},
                                               {"Right", Facing::Right},
                                               {"Forward", Facing::Forward},
                                               {"Back", Facing::Back}});
    // Has one value more than FacingDirections: Default, with which Character leaves the facing
    // alone on spawning.
    registry.Enum<SpawnFacing>("SpawnFacingDirections", {{"Default", SpawnFacing::Default},
                                                         {"Left", SpawnFacing::Left},
                                                         {"Right", SpawnFacing::Right},
                                                         {"Forward", SpawnFacing::Forward},
                                                         {"Back", SpawnFacing::Back}});

    // InitialFacingDirection and DirectionOnSpawn are easily confused. The first only sets the
    // direction the character starts out recording, while the second really turns the model and
    // tells the abilities. CharacterAnimator may stay unset, in which case the character looks for
    // an animator on its own object.
    registry.Register<Character>("Character")
        .Field("CharacterType", &Character::CharacterType)
        .Field("PlayerID", &Character::PlayerID)
        .Field("InitialFacingDirection", &Character::InitialFacingDirection)
        .Field("DirectionOnSpawn", &Character::DirectionOnSpawn)
        .Field("CharacterAnimator", &Character::CharacterAnimator)
        .Field("UseDefaultAnimator", &Character::UseDefaultAnimator)
        .Field("CharacterModel", &Character::CharacterModel)
        .Field("SendStateChangeEvents", &Character::SendStateChangeEvents)
        .Field("SendStateUpdateEvents", &Character::SendStateUpdateEvents)
        .Operation("Freeze", &Character::Freeze)
        .Operation("UnFreeze", &Character::UnFreeze)
        .Operation("Disable", &Character::Disable)
        .Operation("Face", &Character::Face)
        .Operation("Reset", &Character::Reset)
        .Operation("DisableAbilities", &Character::DisableAbilities)
        .Operation("EnableAbilities", &Character::EnableAbilities);

    // Registered as a base: these are the settings abilities have in common, so the movement
    // ability below lists only what it adds.
    registry.RegisterBase<CharacterAbility>("CharacterAbility")
        .Field("AbilitySfxVolume", &CharacterAbility::AbilitySfxVolume)
        .Field("AbilityStartSfx", &CharacterAbility::AbilityStartSfx)
        .Field("AbilityInProgressSfx", &CharacterAbility::AbilityInProgressSfx)
        .Field("AbilityStopSfx", &CharacterAbility::AbilityStopSfx)
        .Field("AbilityPermitted", &CharacterAbility::AbilityPermitted)
        .Operation("PermitAbility", &CharacterAbility::PermitAbility);

    using Option = CharacterMovement::MovementType;
    using Axis = CharacterMovement::MovementAxis;
    // None is a value of its own, so content can state it outright.
    registry.Enum<Option>("MovementType", {{"None", Option::None},
                                           {"MoveProportionalToPlayer", Option::MoveProportionalToPlayer},
                                           {"MovableWhenInsideOfPlayerZone", Option::MovableWhenInsideOfPlayerZone}});
    registry.Enum<Axis>("MovementAxis", {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    // The axis and magnitude come in pairs, one for horizontal and one for vertical movement, so
    // either can be remapped without touching the other.
    registry.Register<CharacterMovement>("CharacterMovement")
        .Field("MovementOption", &CharacterMovement::MovementOption)
        .Field("HorizontalMovementAxis", &CharacterMovement::HorizontalMovementAxis)
        .Field("HorizontalMovementMagnitude", &CharacterMovement::HorizontalMovementMagnitude)
        .Field("VerticalMovementAxis", &CharacterMovement::VerticalMovementAxis)
        .Field("VerticalMovementMagnitude", &CharacterMovement::VerticalMovementMagnitude)
        .Field("TouchTheGroundEffect", &CharacterMovement::TouchTheGroundEffect)
        .Field("TouchTheGroundSfx", &CharacterMovement::TouchTheGroundSfx)
        .Field("TouchTheGroundSfxVolume", &CharacterMovement::TouchTheGroundSfxVolume)
        .Operation("SetMove", &CharacterMovement::SetMove)
        .Operation("SetMovementForbidden", &CharacterMovement::SetMovementForbidden);

    // No fields or operations: registering the bare name is enough for a scene to place one, and
    // there is nothing to set on it.
    registry.Register<CharacterManager>("CharacterManager");

    // Data only, with no operations: first the parts of the model, then the numbers that shape the
    // motion.
    registry.Register<CharacterModelAnimator>("CharacterModelAnimator")
        .Field("Body", &CharacterModelAnimator::Body)
        .Field("Head", &CharacterModelAnimator::Head)
        .Field("LeftFoot", &CharacterModelAnimator::LeftFoot)
        .Field("RightFoot", &CharacterModelAnimator::RightFoot)
        .Field("ScarfTail", &CharacterModelAnimator::ScarfTail)
        .Field("StrideLength", &CharacterModelAnimator::StrideLength)
        .Field("BobHeight", &CharacterModelAnimator::BobHeight)
        .Field("FootSwing", &CharacterModelAnimator::FootSwing)
        .Field("PushLean", &CharacterModelAnimator::PushLean)
        .Field("FallStretch", &CharacterModelAnimator::FallStretch)
        .Field("Blend", &CharacterModelAnimator::Blend);
}

}  // namespace GameEngine
