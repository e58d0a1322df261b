/*
 * Binds the health component, six character abilities, the key holder and the damage-on-touch
 * component to the text names that scenes and templates use for them. RegisterLifeTypes is the way
 * in: it passes one registry to three file-local helpers, and the bindings they make are the only
 * result. Each component gets a chain that ties a string to a member pointer, a setter or a
 * callable operation. Enumerations get tables from text to value. The strings are a contract with
 * content, separate from the C++ identifiers: a member can be renamed freely if its string stays,
 * while a changed string no longer matches content that uses the old one.
 */
#include "game/character/abilities/LifeTypes.h"

#include <string>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterGlow.h"
#include "game/character/abilities/CharacterGravity.h"
#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/character/abilities/CharacterPause.h"
#include "game/character/abilities/CharacterPush.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/abilities/CharacterRotationMovement.h"
#include "game/character/abilities/DamageOnTouch.h"
#include "game/character/abilities/Health.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {

using CharacterTypes = Character::CharacterTypes;

// Content lists the kinds, ["Player"] or ["Player", "AI"].
void SetPushableBy(CharacterPushable& pushable, std::vector<CharacterTypes> kinds) {
    // Plain assignment, so the list replaces the previous kinds instead of adding to them. With
    // Player = 1 and AI = 2, the list ["Player", "AI"] stands for the flags 1 | 2 = 3.
    pushable.PushableBy = Character::KindFlags(kinds);
}

// Operations whose signature already suits content are bound by member pointer. The others go
// through a lambda that supplies the remaining arguments, since a member pointer carries no
// default arguments and cannot fix a value. The unary plus turns each captureless lambda into an
// ordinary function pointer, so these lambdas cannot capture anything.
void RegisterHealth(platform::TypeRegistry& registry) {
    // GetHealth takes an amount and is bound as an operation, not as a way to read the value; the
    // current value is bound as the field CurrentHealth. Its wrapper passes null as the second
    // argument, so content supplies the amount alone.
    registry.Register<Health>("Health")
        .Field("CurrentHealth", &Health::CurrentHealth)
        .Field("Invulnerable", &Health::Invulnerable)
        .Field("InitialHealth", &Health::InitialHealth)
        .Field("MaximumHealth", &Health::MaximumHealth)
        .Field("DamageEffect", &Health::DamageEffect)
        .Field("DamageSfx", &Health::DamageSfx)
        .Field("DamageSfxVolume", &Health::DamageSfxVolume)
        .Field("FlickerSpriteOnHit", &Health::FlickerSpriteOnHit)
        .Field("ImmuneToKnockback", &Health::ImmuneToKnockback)
        .Field("DeathEffect", &Health::DeathEffect)
        .Field("DeathSfx", &Health::DeathSfx)
        .Field("DeathSfxVolume", &Health::DeathSfxVolume)
        .Field("DestroyOnDeath", &Health::DestroyOnDeath)
        .Field("DelayBeforeDestruction", &Health::DelayBeforeDestruction)
        .Field("CollisionsOffOnDeath", &Health::CollisionsOffOnDeath)
        .Field("DeathForce", &Health::DeathForce)
        .Field("PointsWhenDestroyed", &Health::PointsWhenDestroyed)
        .Field("VibrateOnDeath", &Health::VibrateOnDeath)
        .Field("RespawnAtInitialLocation", &Health::RespawnAtInitialLocation)
        // Content deals damage without an instigator, a flicker or an invincibility window.
        .Operation("Damage", +[](Health& health, int damage) { health.Damage(damage, nullptr, 0.0f, 0.0f); })
        .Operation("Kill", +[](Health& health) { health.Kill(true); })
        .Operation("Revive", &Health::Revive)
        .Operation("GetHealth", +[](Health& health, int amount) { health.GetHealth(amount, nullptr); })
        .Operation("ResetHealthToMaxHealth", &Health::ResetHealthToMaxHealth)
        .Operation("DamageDisabled", &Health::DamageDisabled)
        .Operation("DamageEnabled", +[](Health& health) { health.DamageEnabled(); });
}

// Of the abilities bound here, only the gravity one has its enumeration registered alongside it.
// The rotation ability relies on enumerations registered elsewhere, so this function alone does
// not cover all that its fields need.
void RegisterAbilities(platform::TypeRegistry& registry) {
    // PushableBy is a Property with a setter because content writes a list of kinds while the
    // member holds the combined flags. Binding the member directly as a Field would skip the
    // conversion in SetPushableBy.
    registry.Register<CharacterPushable>("CharacterPushable")
        .Field("MovementTime", &CharacterPushable::MovementTime)
        .Property("PushableBy", &SetPushableBy)
        .Field("TouchTheGroundEffect", &CharacterPushable::TouchTheGroundEffect)
        .Field("TouchTheGroundSfx", &CharacterPushable::TouchTheGroundSfx)
        .Field("TouchTheGroundSfxVolume", &CharacterPushable::TouchTheGroundSfxVolume)
        .Operation("SetMovementForbidden", &CharacterPushable::SetMovementForbidden);

    // On a character with this ability, the controller's PushHitObject takes the force from the
    // ability's PushAlong, in place of the one built from PhysicsPushForce in the parameter
    // record. It pushes nothing when the ability's PhysicsInteraction() is false.
    registry.Register<CharacterPush>("CharacterPush")
        .Field("CanPush", &CharacterPush::CanPush)
        .Field("PushForce", &CharacterPush::PushForce)
        .Field("PushWhenGroundedOnly", &CharacterPush::PushWhenGroundedOnly)
        .Field("DetectionRaycastLength", &CharacterPush::DetectionRaycastLength)
        .Field("MinimumPushSpeed", &CharacterPush::MinimumPushSpeed);

    // Operations only: content can call these three by name but has no setting to author on this
    // component.
    registry.Register<CharacterPause>("CharacterPause")
        .Operation("TriggerPause", &CharacterPause::TriggerPause)
        .Operation("PauseCharacter", &CharacterPause::PauseCharacter)
        .Operation("UnPauseCharacter", &CharacterPause::UnPauseCharacter);

    using ForcesMode = CharacterGravity::TransitionForcesModes;
    // The table pairs names with enumerators, not with positions, so reordering the enumeration
    // does not disturb it. A new mode needs its own entry before content can name it. The
    // enumeration's name is plural, while the gravity field below is the singular
    // TransitionForcesMode.
    registry.Enum<ForcesMode>("TransitionForcesModes", {{"Reset", ForcesMode::Reset},
                                                        {"Adapt", ForcesMode::Adapt},
                                                        {"Nothing", ForcesMode::Nothing}});
    // Putting this component on an object also affects the controller: with
    // AutomaticGravitySettings on, its Initialization resets the rotation to upright only when no
    // CharacterGravity is present.
    registry.Register<CharacterGravity>("CharacterGravity")
        .Field("SubjectToGravityPoints", &CharacterGravity::SubjectToGravityPoints)
        .Field("SubjectToGravityZones", &CharacterGravity::SubjectToGravityZones)
        .Field("ReverseHorizontalInputWhenUpsideDown", &CharacterGravity::ReverseHorizontalInputWhenUpsideDown)
        .Field("ReverseVerticalInputWhenUpsideDown", &CharacterGravity::ReverseVerticalInputWhenUpsideDown)
        .Field("InitialGravityAngle", &CharacterGravity::InitialGravityAngle)
        .Field("RotationSpeed", &CharacterGravity::RotationSpeed)
        .Field("InactiveBufferDuration", &CharacterGravity::InactiveBufferDuration)
        .Field("TransitionForcesMode", &CharacterGravity::TransitionForcesMode)
        .Field("ResetCharacterStateOnGravityChange", &CharacterGravity::ResetCharacterStateOnGravityChange)
        .Field("DrawDebugGravityArrow", &CharacterGravity::DrawDebugGravityArrow);

    registry.Register<CharacterGlow>("CharacterGlow")
        .Field("RendererToGlow", &CharacterGlow::RendererToGlow)
        .Field("TargetColor", &CharacterGlow::TargetColor)
        .Field("GlowWithNormalizedInput", &CharacterGlow::GlowWithNormalizedInput)
        .Field("SmoothTransition", &CharacterGlow::SmoothTransition)
        .Field("TransitionDuration", &CharacterGlow::TransitionDuration);

    // MovementType and MovementAxis are registered with the walking ability.
    registry.Register<CharacterRotationMovement>("CharacterRotationMovement")
        .Field("RotationOption", &CharacterRotationMovement::RotationOption)
        .Field("HorizontalMovementAxis", &CharacterRotationMovement::HorizontalMovementAxis)
        .Field("HorizontalMovementMagnitude", &CharacterRotationMovement::HorizontalMovementMagnitude)
        .Field("VerticalMovementAxis", &CharacterRotationMovement::VerticalMovementAxis)
        .Field("VerticalMovementMagnitude", &CharacterRotationMovement::VerticalMovementMagnitude)
        .Field("RotateOnSingleAxis", &CharacterRotationMovement::RotateOnSingleAxis)
        .Field("FrictionAffectsRotation", &CharacterRotationMovement::FrictionAffectsRotation)
        .Field("ObjectsToRotate", &CharacterRotationMovement::ObjectsToRotate)
        .Operation("SetRotationSpeed", &CharacterRotationMovement::SetRotationSpeed)
        .Operation("SetMovementForbidden", &CharacterRotationMovement::SetMovementForbidden);
}

// The two knockback enumerations are registered ahead of DamageOnTouch, the component that
// declares them. The local aliases only shorten the tables; the registered names are the strings.
void RegisterCharacterParts(platform::TypeRegistry& registry) {
    registry.Register<CharacterKeyHolder>("CharacterKeyHolder")
        .Field("DestroyKeyOnUse", &CharacterKeyHolder::DestroyKeyOnUse)
        .Field("KeyIDs", &CharacterKeyHolder::KeyIDs)
        .Field("UseKeySfx", &CharacterKeyHolder::UseKeySfx)
        .Field("UseKeySfxVolume", &CharacterKeyHolder::UseKeySfxVolume);

    using Style = DamageOnTouch::KnockbackStyles;
    using Direction = DamageOnTouch::KnockbackDirections;
    registry.Enum<Style>("KnockbackStyles",
                         {{"NoKnockback", Style::NoKnockback}, {"SetForce", Style::SetForce}, {"AddForce", Style::AddForce}});
    registry.Enum<Direction>("KnockbackDirections", {{"BasedOnOwnerPosition", Direction::BasedOnOwnerPosition},
                                                     {"BasedOnSpeed", Direction::BasedOnSpeed}});
    // Two similar sets of settings are bound side by side, the DamageCaused ones and the
    // DamageTaken ones. A string paired with the wrong set's member would still compile, so
    // compare both halves of each line when editing. Content must spell
    // DamagedTakenKnockbackDirection exactly as it stands here, unlike its DamageTaken neighbours.
    registry.Register<DamageOnTouch>("DamageOnTouch")
        .Field("TargetLayerMask", &DamageOnTouch::TargetLayerMask)
        .Field("DamageCaused", &DamageOnTouch::DamageCaused)
        .Field("DamageCausedKnockbackType", &DamageOnTouch::DamageCausedKnockbackType)
        .Field("DamageCausedKnockbackDirection", &DamageOnTouch::DamageCausedKnockbackDirection)
        .Field("DamageCausedKnockbackForce", &DamageOnTouch::DamageCausedKnockbackForce)
        .Field("InvincibilityDuration", &DamageOnTouch::InvincibilityDuration)
        .Field("DamageTakenEveryTime", &DamageOnTouch::DamageTakenEveryTime)
        .Field("DamageTakenDamageable", &DamageOnTouch::DamageTakenDamageable)
        .Field("DamageTakenNonDamageable", &DamageOnTouch::DamageTakenNonDamageable)
        .Field("DamageTakenKnockbackType", &DamageOnTouch::DamageTakenKnockbackType)
        .Field("DamagedTakenKnockbackDirection", &DamageOnTouch::DamagedTakenKnockbackDirection)
        .Field("DamageTakenKnockbackForce", &DamageOnTouch::DamageTakenKnockbackForce)
        .Field("DamageTakenInvincibilityDuration", &DamageOnTouch::DamageTakenInvincibilityDuration)
        .Field("FreezeFramesOnHitDuration", &DamageOnTouch::FreezeFramesOnHitDuration)
        .Field("Owner", &DamageOnTouch::Owner);
}

}  // namespace

// Must run before content that names these types is loaded. The three helpers have no type or
// enumeration in common, so a new component belongs in exactly one of them.
void RegisterLifeTypes(platform::TypeRegistry& registry) {
    RegisterHealth(registry);
    RegisterAbilities(registry);
    RegisterCharacterParts(registry);
}

}  // namespace GameEngine
