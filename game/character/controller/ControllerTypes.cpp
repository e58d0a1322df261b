/*
 * Binds text names to the C++ members of the character controller and its parameters record,
 * writing everything into the registry it is handed. It keeps no state of its own. The enumeration
 * and the record are entered before the controller, whose DefaultParameters is such a record. The
 * texts are what scenes and templates refer to, so they form a contract separate from the C++
 * spelling.
 */
#include "game/character/controller/ControllerTypes.h"

#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/CharacterControllerParameters.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

// Nothing is discovered automatically: a member gets a name here only through its own line. All
// thirteen members of the parameters record are listed, so a fourteenth would need its own Field
// call. Renaming a C++ member means editing its member pointer, while the text can stay as it is
// and keep existing data matching.
void RegisterControllerTypes(platform::TypeRegistry& registry) {
    using Controller = CharacterControllerAbility;
    using Parameters = CharacterControllerParameters;

    // Text and enumerator are paired explicitly, so reordering the enumeration leaves the names
    // intact; a new enumerator has no text until a pair is added.
    registry.Enum<Controller::DetachmentMethods>(
        "DetachmentMethods", {{"Layer", Controller::DetachmentMethods::Layer},
                              {"Object", Controller::DetachmentMethods::Object}});

    // Also the record physics volumes override the controller with.
    registry.Struct<Parameters>("CharacterControllerParameters")
        .Field("Gravity", &Parameters::Gravity)
        .Field("FallMultiplier", &Parameters::FallMultiplier)
        .Field("AscentMultiplier", &Parameters::AscentMultiplier)
        .Field("MaxVelocity", &Parameters::MaxVelocity)
        .Field("SpeedAccelerationOnGround", &Parameters::SpeedAccelerationOnGround)
        .Field("SpeedAccelerationInAir", &Parameters::SpeedAccelerationInAir)
        .Field("SpeedFactor", &Parameters::SpeedFactor)
        .Field("MaximumSlopeAngle", &Parameters::MaximumSlopeAngle)
        .Field("SlopeAngleSpeedFactor", &Parameters::SlopeAngleSpeedFactor)
        .Field("PhysicsInteraction", &Parameters::PhysicsInteraction)
        .Field("PhysicsPushForce", &Parameters::PhysicsPushForce)
        .Field("DrawRaycastsGizmos", &Parameters::DrawRaycastsGizmos)
        .Field("DisplayWarnings", &Parameters::DisplayWarnings);

    // The operations are passed as bare member names. A second overload of SetForce, for example,
    // would make that name ambiguous and call for a static_cast like the one ChangeDirection gets
    // in PathAndVolumeTypes.cpp. Fields are pointers to data members, so storing a value through
    // one runs no controller method.
    registry.Register<Controller>("CharacterControllerAbility")
        .Field("DefaultParameters", &Controller::DefaultParameters)
        .Field("PlatformMask", &Controller::PlatformMask)
        .Field("MovingPlatformMask", &Controller::MovingPlatformMask)
        .Field("OneWayPlatformMask", &Controller::OneWayPlatformMask)
        .Field("MovingOneWayPlatformMask", &Controller::MovingOneWayPlatformMask)
        .Field("MidHeightOneWayPlatformMask", &Controller::MidHeightOneWayPlatformMask)
        .Field("DetachmentMethod", &Controller::DetachmentMethod)
        .Field("CollisionPriority", &Controller::CollisionPriority)
        .Field("ChangeRotationOnDirectionChange", &Controller::ChangeRotationOnDirectionChange)
        .Field("RayIgnoreMask", &Controller::RayIgnoreMask)
        .Field("RayIgnoreAboveMask", &Controller::RayIgnoreAboveMask)
        .Field("RayInset", &Controller::RayInset)
        .Field("RayOffset", &Controller::RayOffset)
        .Field("CrouchedRaycastLengthMultiplier", &Controller::CrouchedRaycastLengthMultiplier)
        .Field("CastRaysOnBothSides", &Controller::CastRaysOnBothSides)
        .Field("StickToSlopes", &Controller::StickToSlopes)
        .Field("StickyRaycastLength", &Controller::StickyRaycastLength)
        .Field("StickToSlopesOffsetY", &Controller::StickToSlopesOffsetY)
        .Field("AutomaticGravitySettings", &Controller::AutomaticGravitySettings)
        .Operation("SetForce", &Controller::SetForce)
        .Operation("AddForce", &Controller::AddForce)
        .Operation("GravityActive", &Controller::GravityActive)
        .Operation("SlowFall", &Controller::SlowFall)
        .Operation("CollisionsOn", &Controller::CollisionsOn)
        .Operation("CollisionsOff", &Controller::CollisionsOff)
        .Operation("ResetParameters", &Controller::ResetParameters)
        .Operation("SetCanRotate", &Controller::SetCanRotate)
        .Operation("ResetColliderSize", &Controller::ResetColliderSize);
}

}  // namespace GameEngine
