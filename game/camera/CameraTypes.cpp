/*
 * Describes the camera components to the content type registry by pairing text names with member
 * pointers, so content can set fields and call operations without knowing the C++ types.
 * RegisterCameraTypes is the one entry point and hands the same registry to three local helpers:
 * controller and shake, followers and billboards, then the fading helpers. No state is kept here;
 * what is registered lives in the registry. The names are spelled like the members, but they are
 * separate strings, so renaming a member leaves the content name as it was until the string is
 * edited too.
 */
#include "game/camera/CameraTypes.h"

#include "game/camera/AutoTransparent.h"
#include "game/camera/CameraBilboarding.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFitMenu.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraShake.h"
#include "game/camera/ClearSight.h"
#include "game/camera/ClearSightAngle.h"
#include "game/camera/ClearSightWithAngle.h"
#include "game/camera/GEFollowTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

namespace {

// Covers the two components that move the camera itself by a step or a shake. Enumerator names are
// text as well, so content that spells a movement type differently from the strings below does not
// match it.
void RegisterController(platform::TypeRegistry& registry) {
    registry.Enum<CameraMovementType>("CameraMovementType", {{"Constant", CameraMovementType::Constant},
                                                             {"EaseOut", CameraMovementType::EaseOut},
                                                             {"AnimationCurve", CameraMovementType::AnimationCurve}});
    // Rotate is exposed as an operation next to the fields it works from, so content can ask for a
    // turn by name as well as configure one.
    registry.Register<CameraController>("CameraController")
        .Field("RotationInputEnabled", &CameraController::RotationInputEnabled)
        .Field("ParentToRotate", &CameraController::ParentToRotate)
        .Field("RotationDuration", &CameraController::RotationDuration)
        .Field("MovementType", &CameraController::MovementType)
        .Field("Acceleration", &CameraController::Acceleration)
        .Field("RotationAmount", &CameraController::RotationAmount)
        .Operation("Rotate", &CameraController::Rotate);

    // StartShaking takes no length. Whoever triggers it by name has to set ShakeDuration
    // beforehand, because a finished shake leaves that field at 0 and the next start would then
    // only put the transform back.
    registry.Register<CameraShake>("CameraShake")
        .Field("CameraTransform", &CameraShake::CameraTransform)
        .Field("ShakeDuration", &CameraShake::ShakeDuration)
        .Field("ShakeAmount", &CameraShake::ShakeAmount)
        .Field("DecreaseFactor", &CameraShake::DecreaseFactor)
        .Operation("StartShaking", &CameraShake::StartShaking);
}

// Groups the components that place or orient an object relative to something else, plus the menu
// fitting one.
void RegisterFollowers(platform::TypeRegistry& registry) {
    registry.Register<CameraFollow>("CameraFollow")
        .Field("TargetToFollow", &CameraFollow::TargetToFollow)
        .Field("DistanceToTarget", &CameraFollow::DistanceToTarget)
        .Field("HeightAboveWhenFollowing", &CameraFollow::HeightAboveWhenFollowing)
        .Field("HeightAboveWhenNotFollowing", &CameraFollow::HeightAboveWhenNotFollowing)
        .Field("SpeedDamping", &CameraFollow::SpeedDamping)
        .Field("HeightDamping", &CameraFollow::HeightDamping)
        .Field("FreezeX", &CameraFollow::FreezeX)
        .Field("FreezeZ", &CameraFollow::FreezeZ)
        .Operation("StartFollowingAndChangeHeight", &CameraFollow::StartFollowingAndChangeHeight)
        .Operation("StopFollowingAndChangeHeight", &CameraFollow::StopFollowingAndChangeHeight)
        .Operation("StartFollowing", &CameraFollow::StartFollowing)
        .Operation("StopFollowing", &CameraFollow::StopFollowing);

    using Modes = GEFollowTarget::Modes;
    // The enumeration is nested in its class as Modes, a name too general for a registry shared by
    // many types, so it is registered with the class name in front. The alias only shortens the
    // lines here.
    registry.Enum<Modes>("GEFollowTargetModes",
                         {{"Update", Modes::Update}, {"FixedUpdate", Modes::FixedUpdate}, {"LateUpdate", Modes::LateUpdate}});
    // SetInitialPosition is offered by name because axes that are not followed hold the position
    // it last recorded; content that moves the object by other means can call it to hold the new
    // place.
    registry.Register<GEFollowTarget>("GEFollowTarget")
        .Field("Target", &GEFollowTarget::Target)
        .Field("Offset", &GEFollowTarget::Offset)
        .Field("Following", &GEFollowTarget::Following)
        .Field("InterpolateMovement", &GEFollowTarget::InterpolateMovement)
        .Field("InterpolationSpeed", &GEFollowTarget::InterpolationSpeed)
        .Field("UpdateMode", &GEFollowTarget::UpdateMode)
        .Field("FollowX", &GEFollowTarget::FollowX)
        .Field("FollowY", &GEFollowTarget::FollowY)
        .Field("FollowZ", &GEFollowTarget::FollowZ)
        .Operation("StopFollowing", &GEFollowTarget::StopFollowing)
        .Operation("StartFollowing", &GEFollowTarget::StartFollowing)
        .Operation("SetInitialPosition", &GEFollowTarget::SetInitialPosition);

    registry.Register<CameraBilboarding>("CameraBilboarding")
        .Field("CameraToBilboard", &CameraBilboarding::CameraToBilboard)
        .Field("AxisX", &CameraBilboarding::AxisX)
        .Field("AxisY", &CameraBilboarding::AxisY)
        .Field("AxisZ", &CameraBilboarding::AxisZ);

    registry.Register<CameraFitMenu>("CameraFitMenu")
        .Field("MenuContainer", &CameraFitMenu::MenuContainer)
        .Field("MenuBackgroundToCheck", &CameraFitMenu::MenuBackgroundToCheck);
}

// Registers the object that fades together with the two components that tell it to, one choosing
// by ray and the other by camera angle.
void RegisterClearSight(platform::TypeRegistry& registry) {
    registry.Enum<AutoTransparentStatus>("AutoTransparentStatus", {{"Idle", AutoTransparentStatus::Idle},
                                                                   {"FadingIn", AutoTransparentStatus::FadingIn},
                                                                   {"FadingOut", AutoTransparentStatus::FadingOut}});
    // The two durations set here last only until a clear-sight component picks the object, since
    // both of them overwrite the durations before calling FadeOut.
    registry.Register<AutoTransparent>("AutoTransparent")
        .Field("FadeInTransparency", &AutoTransparent::FadeInTransparency)
        .Field("FadeOutTransparency", &AutoTransparent::FadeOutTransparency)
        .Field("FadeInDuration", &AutoTransparent::FadeInDuration)
        .Field("FadeOutDuration", &AutoTransparent::FadeOutDuration)
        .Operation("FadeIn", &AutoTransparent::FadeIn)
        .Operation("FadeOut", &AutoTransparent::FadeOut);

    // ClearSightAngle is a plain struct held by value in the Angles list, not a component, so it
    // is described with Struct and has no operations.
    registry.Struct<ClearSightAngle>("ClearSightAngle").Field("ObjectsToFade", &ClearSightAngle::ObjectsToFade);
    registry.Register<ClearSightWithAngle>("ClearSightWithAngle")
        .Field("UseRotationDurationForFading", &ClearSightWithAngle::UseRotationDurationForFading)
        .Field("FadeInDuration", &ClearSightWithAngle::FadeInDuration)
        .Field("FadeOutDuration", &ClearSightWithAngle::FadeOutDuration)
        .Field("Angles", &ClearSightWithAngle::Angles);

    // Only the durations can be set from content; the ray layers are a compile-time constant of
    // the class.
    registry.Register<ClearSight>("ClearSight")
        .Field("FadeInDuration", &ClearSight::FadeInDuration)
        .Field("FadeOutDuration", &ClearSight::FadeOutDuration);
}

}  // namespace

// A new camera component needs an entry in one of these helpers before content can name it.
void RegisterCameraTypes(platform::TypeRegistry& registry) {
    RegisterController(registry);
    RegisterFollowers(registry);
    RegisterClearSight(registry);
}

}  // namespace GameEngine
