/*
 * Binds the string names used by scenes and templates to the C++ enumerators, data members and
 * methods of the path and volume components. Enumerations and the point struct go in first, then
 * the components whose fields use them, with base components ahead of those derived from them.
 * Fields are bound as member pointers, so a renamed C++ member fails to compile here, while a
 * changed string compiles and only breaks the data that still uses the old name.
 */
#include "game/character/controller/PathAndVolumeTypes.h"

#include "game/character/controller/CharacterControllerPhysicsVolume.h"
#include "game/character/controller/GravityZone.h"
#include "game/character/controller/MovingPlatform.h"
#include "game/character/controller/Path.h"
#include "game/character/controller/PathMovement.h"
#include "game/character/controller/PathMovementElement.h"
#include "game/character/controller/RotationStabilitor.h"
#include "game/character/controller/SurfaceModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterPathAndVolumeTypes(platform::TypeRegistry& registry) {
    registry.Enum<CycleOptions>("CycleOptions", {{"BackAndForth", CycleOptions::BackAndForth},
                                                 {"Loop", CycleOptions::Loop},
                                                 {"OnlyOnce", CycleOptions::OnlyOnce}});
    registry.Enum<MovementDirection>("MovementDirection", {{"Ascending", MovementDirection::Ascending},
                                                           {"Descending", MovementDirection::Descending}});
    registry.Enum<PossibleAccelerationType>("PossibleAccelerationType",
                                            {{"ConstantSpeed", PossibleAccelerationType::ConstantSpeed},
                                             {"EaseOut", PossibleAccelerationType::EaseOut},
                                             {"AnimationCurve", PossibleAccelerationType::AnimationCurve}});
    // Element type of PathElements in both PathMovement and Path. The position is an offset: with
    // the original position at (10, 0, 0), an element of (3, 0, 0) puts the goal at (13, 0, 0).
    registry.Struct<PathMovementElement>("PathMovementElement")
        .Field("PathElementPosition", &PathMovementElement::PathElementPosition)
        .Field("Delay", &PathMovementElement::Delay);

    using ChangeDirectionTo = void (PathMovement::*)(int);
    // PathWalker is not registered here, so the fields it declares are listed again under each
    // direct subclass. LoopInitialMovementDirection is read only by Initialization; to turn a walk
    // already under way, use ChangeDirection, which also advances one point at once. That method
    // is overloaded, and the cast picks the version taking an int.
    registry.Register<PathMovement>("PathMovement")
        .Field("CycleOption", &PathMovement::CycleOption)
        .Field("LoopInitialMovementDirection", &PathMovement::LoopInitialMovementDirection)
        .Field("PathElements", &PathMovement::PathElements)
        .Field("MovementSpeed", &PathMovement::MovementSpeed)
        .Field("AccelerationType", &PathMovement::AccelerationType)
        .Field("Acceleration", &PathMovement::Acceleration)
        .Field("MinDistanceToGoal", &PathMovement::MinDistanceToGoal)
        .Operation("ChangeDirection", static_cast<ChangeDirectionTo>(&PathMovement::ChangeDirection))
        .Operation("SetCanMove", &PathMovement::SetCanMove);

    // Lists only what MovingPlatform itself declares; its path and speed settings are bound under
    // PathMovement. The operations are virtual, so calling through these pointers reaches a
    // subclass's override.
    registry.Register<MovingPlatform>("MovingPlatform")
        .Field("OnlyMovesWhenPlayerIsColliding", &MovingPlatform::OnlyMovesWhenPlayerIsColliding)
        .Field("ReturnWhenTriggerZoneExit", &MovingPlatform::ReturnWhenTriggerZoneExit)
        .Field("ScriptActivated", &MovingPlatform::ScriptActivated)
        .Operation("SetMovementAuthorization", &MovingPlatform::SetMovementAuthorization)
        .Operation("AuthorizeMovement", &MovingPlatform::AuthorizeMovement)
        .Operation("ForbidMovement", &MovingPlatform::ForbidMovement)
        .Operation("ToggleMovementAuthorization", &MovingPlatform::ToggleMovementAuthorization)
        // Bound in a trigger zone's enter and exit actions without an argument: the zone hands them its collider.
        .Operation("CheckColliderOnEnter", &MovingPlatform::CheckColliderOnEnter)
        .Operation("CheckColliderOnExit", &MovingPlatform::CheckColliderOnExit)
        .Operation("OnTriggerZoneEnter", &MovingPlatform::OnTriggerZoneEnter)
        .Operation("OnTriggerZoneExit", &MovingPlatform::OnTriggerZoneExit)
        .Operation("ResetMovement", &MovingPlatform::ResetMovement);

    using PathChangeDirectionTo = void (Path::*)(int);
    // Path is a sibling of PathMovement, not a subclass, hence its own cast type and the repeated
    // walk fields. It has no speed or acceleration entries because it never travels.
    registry.Register<Path>("Path")
        .Field("CycleOption", &Path::CycleOption)
        .Field("LoopInitialMovementDirection", &Path::LoopInitialMovementDirection)
        .Field("PathElements", &Path::PathElements)
        .Field("MinDistanceToGoal", &Path::MinDistanceToGoal)
        .Operation("ChangeDirection", static_cast<PathChangeDirectionTo>(&Path::ChangeDirection))
        .Operation("SetCanMove", &Path::SetCanMove);

    registry.Register<SurfaceModifier>("SurfaceModifier").Field("Friction", &SurfaceModifier::Friction);

    // ForceMultiplierOnEntry defaults to zero on each axis, so switching on MultiplyForcesOnEntry
    // alone stops the entering character; a factor of (1, 0, 1) turns a speed of (4, -10, 0) into
    // (4, 0, 0).
    registry.Register<CharacterControllerPhysicsVolume>("CharacterControllerPhysicsVolume")
        .Field("ControllerParameters", &CharacterControllerPhysicsVolume::ControllerParameters)
        .Field("ResetForcesOnEntry", &CharacterControllerPhysicsVolume::ResetForcesOnEntry)
        .Field("MultiplyForcesOnEntry", &CharacterControllerPhysicsVolume::MultiplyForcesOnEntry)
        .Field("ForceMultiplierOnEntry", &CharacterControllerPhysicsVolume::ForceMultiplierOnEntry);
    registry.Register<GravityZone>("GravityZone").Field("GravityDirectionAngle", &GravityZone::GravityDirectionAngle);

    // Bound by name only, with no field or operation exposed to scene data.
    registry.Register<RotationStabilitor>("RotationStabilitor");
}

}  // namespace GameEngine
