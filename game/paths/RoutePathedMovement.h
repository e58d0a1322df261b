#pragma once
// Moves its object along a path (RoutePathManager) with a path tween: loop modes (restart, ping-pong, random
// order, back and forth), speed or duration timing, easing, one authored action list per waypoint, rotation taken
// from the waypoints, timed pauses and reversal. The tween does the motion; this decides its points and settings
// and answers its notices. A zero speed holds the mover where it is (said once) instead of dividing by zero.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"
#include "platform/tween/TweenSystem.h"

namespace GameEngine {

class RoutePathManager;

class RoutePathedMovement : public platform::Component {
public:
    enum class TimeValue { time = 0, speed = 1 };
    enum class LoopType { none = 0, loop = 1, pingPong = 2, random = 3, yoyo = 4 };
    enum class RotationType { none = 0, all = 1 };

    /// The path to follow.
    platform::Ref<RoutePathManager> pathContainer;
    /// The registered name of the path to follow when pathContainer is not set (RouteWaypointManager::Paths).
    std::string pathName;
    /// Start moving when the component starts.
    bool onStart = false;
    /// First travel from where the object is to the start waypoint, then follow the path.
    bool moveToPath = false;
    /// Follow the path from its last waypoint to its first.
    bool reverse = false;
    /// Waypoint to start from (clamped to the path).
    int startPoint = 0;
    /// Last waypoint reached (run time).
    int currentPoint = 0;
    /// The tween closes the path back to its first point.
    bool closeLoop = false;
    /// Use the path's local positions and move in local space.
    bool local = false;
    /// Share of the path (0..1) ahead of the object that it faces.
    float lookAhead = 0.0f;
    /// World units added to every waypoint's height.
    float sizeToAdd = 0.0f;
    /// Whether speed is a speed or a duration.
    TimeValue timeValue = TimeValue::speed;
    /// Units per second (speed) or seconds for the whole path (time); 0 or below holds the mover.
    float speed = 5.0f;
    /// Ease over a loop's 0..1, used when easeType is Unset.
    platform::AnimationCurve animEaseType = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// What happens at the end of the path.
    LoopType loopType = LoopType::none;
    /// One action list per waypoint, run when it is reached.
    std::vector<platform::ActionList> events;
    /// Straight segments or a Catmull-Rom curve through the points.
    platform::PathType pathType = platform::PathType::CatmullRom;
    /// How the tween turns the object.
    platform::PathMode pathMode = platform::PathMode::Full3D;
    /// Named ease; Unset uses animEaseType.
    platform::Ease easeType = platform::Ease::Linear;
    /// Axes the tween does not move.
    platform::AxisConstraint lockPosition = platform::AxisConstraint::None;
    /// Rotation axes the tween does not turn.
    platform::AxisConstraint lockRotation = platform::AxisConstraint::None;
    /// Take the rotation from the waypoints (only with pathMode Ignore).
    RotationType waypointRotation = RotationType::none;
    /// What receives the waypoint rotation; this object when none.
    platform::Ref<platform::GameObject> rotationTarget;
    /// s, bounds of a random pause.
    float MinSecondsForRandomPause = 0.5f;
    float MaxSecondsForRandomPause = 2.0f;
    /// Loops while the mover moves ("Audio/Sfx/HazardLoop.ogg" for a humming hazard); none when empty.
    platform::AssetPath MoveLoopSfx;
    /// 0..1, volume of MoveLoopSfx.
    float MoveLoopSfxVolume = 1.0f;

    static constexpr const char* NoPathWarning = " has no path! Please set Path Container.";

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartMove();
    void Initialize(int startAt);
    void CreateTween();
    void OnWaypointReached(int index);
    void OnWaypointChange(int index);
    void OnWaypointRotation();
    void ApplyWaypointRotation(platform::Quaternion rotation);
    void ReachedEnd();
    void RandomizeWaypoints();
    void GoToWaypoint(int index);
    void Pause(float seconds);
    void PauseRandom();
    void Resume();
    void Reverse();
    void SetPath(RoutePathManager* newPath);
    void Stop();
    void ResetToStart();
    void ChangeSpeed(float value);

    platform::PathTween* Tween() const { return _tween.Get(); }
    const std::vector<platform::Vector3>& Waypoints() const { return _waypoints; }
    const std::vector<platform::Vector3>& WaypointPositions() const { return _wpPos; }
    const std::vector<int>& RandomOrder() const { return _rndArray; }
    RoutePathManager* Path() const;

private:
    // The tween's time factor for the current speed; 0 (said once) when there is no pace.
    float PaceFactor();
    void StopLoopSound();
    platform::Quaternion WaypointRotation(int waypoint) const;

    platform::TweenHandle _tween;
    std::vector<platform::Vector3> _waypoints;
    std::vector<platform::Vector3> _wpPos;
    std::vector<platform::Vector3> _tweenPoints;
    std::vector<int> _rndArray;
    platform::PathTweenSettings _settings;
    float _originSpeed = 0.0f;
    float _baseSpeed = 1.0f;
    platform::Quaternion _originRot;
    platform::Random _random;
    platform::Ref<platform::AudioSource> _loopSound;
    bool _toldNoPace = false;
};

}  // namespace GameEngine
