/*
 * Tells the type registry how the path components look by name: first the enumerations, then the
 * Bezier point struct, then each component with its fields and the operations that can be called
 * on it. The names are plain strings tied to members by pointer, so renaming a member does not
 * rename its entry. At the end it adds the scene rule that checks the paths, which looks up some
 * of these same names.
 */
#include "game/paths/PathTypes.h"

#include "game/paths/BezierPoint.h"
#include "game/paths/PathContentRule.h"
#include "game/paths/RouteBezierPathManager.h"
#include "game/paths/RoutePathManager.h"
#include "game/paths/RoutePathRenderer.h"
#include "game/paths/RoutePathedMovement.h"
#include "game/paths/RouteWaypointManager.h"
#include "platform/scene/ContentCheck.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

void RegisterPathTypes(platform::TypeRegistry& registry) {
    using Mover = RoutePathedMovement;
    // These lists are written out by hand, so a new enumerator has no name in the registry until
    // it is added here.
    registry.Enum<platform::PathType>("PathType", {{"Linear", platform::PathType::Linear},
                                                   {"CatmullRom", platform::PathType::CatmullRom}});
    registry.Enum<platform::PathMode>("PathMode", {{"Ignore", platform::PathMode::Ignore},
                                                   {"Full3D", platform::PathMode::Full3D},
                                                   {"TopDown2D", platform::PathMode::TopDown2D},
                                                   {"SideScroller2D", platform::PathMode::SideScroller2D}});
    registry.Enum<platform::AxisConstraint>(
        "AxisConstraint", {{"None", platform::AxisConstraint::None}, {"X", platform::AxisConstraint::X},
                           {"Y", platform::AxisConstraint::Y}, {"Z", platform::AxisConstraint::Z},
                           {"XY", platform::AxisConstraint::XY}, {"XZ", platform::AxisConstraint::XZ},
                           {"YZ", platform::AxisConstraint::YZ}, {"XYZ", platform::AxisConstraint::XYZ}});
    // Built by a loop instead of by hand. It relies on the eases being numbered from 0 without
    // gaps and on InOutBounce being the last: one placed after it would not be registered. The
    // list holds string views, so the names EaseName gives must outlive it.
    std::vector<std::pair<std::string_view, platform::Ease>> eases;
    for (int e = 0; e <= static_cast<int>(platform::Ease::InOutBounce); ++e)
        eases.emplace_back(platform::EaseName(static_cast<platform::Ease>(e)), static_cast<platform::Ease>(e));
    registry.Enum<platform::Ease>("Ease", eases);
    // Mover's own enumerations are registered under their bare names, without the class, so
    // another type's LoopType would need a different name.
    registry.Enum<Mover::TimeValue>("TimeValue",
                                    {{"time", Mover::TimeValue::time}, {"speed", Mover::TimeValue::speed}});
    registry.Enum<Mover::LoopType>("LoopType", {{"none", Mover::LoopType::none},
                                                {"loop", Mover::LoopType::loop},
                                                {"pingPong", Mover::LoopType::pingPong},
                                                {"random", Mover::LoopType::random},
                                                {"yoyo", Mover::LoopType::yoyo}});
    registry.Enum<Mover::RotationType>("RotationType",
                                       {{"none", Mover::RotationType::none}, {"all", Mover::RotationType::all}});

    // Both handles share the one list cp, where only the position tells them apart.
    registry.Struct<BezierPoint>("BezierPoint").Field("wp", &BezierPoint::wp).Field("cp", &BezierPoint::cp);

    registry.Register<RouteWaypointManager>("RouteWaypointManager");
    // CheckScenePaths looks for "waypoints" here, and for "bPoints" and "pathName" below, by these
    // exact strings. Change one only together with the rule, or the check will no longer find the
    // field.
    registry.Register<RoutePathManager>("RoutePathManager")
        .Field("waypoints", &RoutePathManager::waypoints)
        .Field("drawCurved", &RoutePathManager::drawCurved);
    // Awake refills pathPoints only when bPoints is not empty; without waypoints, authored samples
    // stay. At the default detail of 1 a segment gives 11 samples, so three waypoints give 22, or
    // 21 once the shared middle point is dropped (if no others coincide). The CalculatePath
    // operation samples again after waypoints have moved.
    registry.Register<RouteBezierPathManager>("RouteBezierPathManager")
        .Field("bPoints", &RouteBezierPathManager::bPoints)
        .Field("pathPoints", &RouteBezierPathManager::pathPoints)
        .Field("pathDetail", &RouteBezierPathManager::pathDetail)
        .Field("customDetail", &RouteBezierPathManager::customDetail)
        .Field("segmentDetail", &RouteBezierPathManager::segmentDetail)
        .Operation("CalculatePath", &RouteBezierPathManager::CalculatePath);
    registry.Register<RoutePathRenderer>("RoutePathRenderer")
        .Field("onUpdate", &RoutePathRenderer::onUpdate)
        .Field("spacing", &RoutePathRenderer::spacing);

    // Mover is only a local alias; the registered name is the full class name. Mind the case of
    // the names: "reverse" is a field, "Reverse" an operation.
    registry.Register<Mover>("RoutePathedMovement")
        .Field("pathContainer", &Mover::pathContainer)
        .Field("pathName", &Mover::pathName)
        .Field("onStart", &Mover::onStart)
        .Field("moveToPath", &Mover::moveToPath)
        .Field("reverse", &Mover::reverse)
        .Field("startPoint", &Mover::startPoint)
        .Field("closeLoop", &Mover::closeLoop)
        .Field("local", &Mover::local)
        .Field("lookAhead", &Mover::lookAhead)
        .Field("sizeToAdd", &Mover::sizeToAdd)
        .Field("timeValue", &Mover::timeValue)
        .Field("speed", &Mover::speed)
        .Field("animEaseType", &Mover::animEaseType)
        .Field("loopType", &Mover::loopType)
        .Field("events", &Mover::events)
        .Field("pathType", &Mover::pathType)
        .Field("pathMode", &Mover::pathMode)
        .Field("easeType", &Mover::easeType)
        .Field("lockPosition", &Mover::lockPosition)
        .Field("lockRotation", &Mover::lockRotation)
        .Field("waypointRotation", &Mover::waypointRotation)
        .Field("rotationTarget", &Mover::rotationTarget)
        .Field("MinSecondsForRandomPause", &Mover::MinSecondsForRandomPause)
        .Field("MaxSecondsForRandomPause", &Mover::MaxSecondsForRandomPause)
        .Field("MoveLoopSfx", &Mover::MoveLoopSfx)
        .Field("MoveLoopSfxVolume", &Mover::MoveLoopSfxVolume)
        .Operation("StartMove", &Mover::StartMove)
        .Operation("GoToWaypoint", &Mover::GoToWaypoint)
        .Operation("Pause", &Mover::Pause)
        .Operation("PauseRandom", &Mover::PauseRandom)
        .Operation("Resume", &Mover::Resume)
        .Operation("Reverse", &Mover::Reverse)
        .Operation("Stop", &Mover::Stop)
        .Operation("ResetToStart", &Mover::ResetToStart)
        .Operation("ChangeSpeed", &Mover::ChangeSpeed);

    // Only hands the function over; it runs when a scene is checked. The rule tells paths and
    // movers apart by their registered types, so it belongs with the registrations above.
    platform::ContentCheck::AddSceneRule("paths", CheckScenePaths);
}

}  // namespace GameEngine
