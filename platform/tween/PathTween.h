#pragma once
// A tween that moves a transform along a TweenPath over a duration (or at a speed), eased by a named ease or a
// keyframed curve, optionally looping back and forth for ever, turning the object along the way, and telling its
// owner when it reaches a waypoint, ends a loop, completes and updates. Owned by the TweenSystem; callers keep a
// TweenHandle. Advanced in the frame by scaled game time, so it freezes with the game; a steady update allocates
// nothing.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenPath.h"

namespace platform {

class GameObject;
class Transform;

// How a path tween turns its object: not at all, to face along the path, or to face along it turning only about
// the up axis (top-down) or only about the forward axis (a side view, travel in the x-y plane).
enum class PathMode { Ignore, Full3D, TopDown2D, SideScroller2D };

// Axes as flags, for locking position and rotation components.
enum class AxisConstraint { None = 0, X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

enum class TweenLoop { Restart, Yoyo };

struct PathTweenSettings {
    PathType Type = PathType::CatmullRom;  ///< straight segments or a curve through the points
    int Subdivisions = 10;                 ///< steps per segment measuring lengths; more is finer, slower to build
    bool Local = false;                    ///< points are local positions (the object's parent space), set as such
    bool SpeedBased = false;               ///< Duration is a speed in units per second; the length sets the time
    float Duration = 1.0f;                 ///< s for one loop (units per second when SpeedBased); 0 ends at once
    bool ClosedLoop = false;               ///< the path returns from its last point to its first
    AxisConstraint LockPosition = AxisConstraint::None;  ///< axes the tween leaves where they are
    AxisConstraint LockRotation = AxisConstraint::None;  ///< rotation axes (Euler) the tween leaves as they are
    float LookAhead = 0.0f;                ///< share of the path ahead (0..1) the object faces; 0 faces along the path
    PathMode Mode = PathMode::Full3D;      ///< how the object is turned
    int Loops = 1;                         ///< loops to play; -1 for ever
    TweenLoop LoopType = TweenLoop::Restart;  ///< a loop starts over, or runs back (yoyo)
    Ease EaseType = Ease::Linear;          ///< named ease; Unset uses Curve
    AnimationCurve Curve;                  ///< ease over 0..1 of a loop, used when EaseType is Unset
};

class PathTween {
public:
    // Owner's notices. Set once when the tween is made; they may kill this tween or make others.
    std::function<void(int)> OnWaypointChange;  ///< a waypoint reached, by index (0 when the tween starts)
    std::function<void()> OnStepComplete;       ///< one loop ended
    std::function<void()> OnComplete;           ///< the last loop ended (never for endless loops or a kill)
    std::function<void()> OnUpdate;             ///< after every update that moved it

    PathTweenSettings Settings;

    // Measures the path and the duration now, instead of at the first update.
    void ForceInit();
    bool IsInitialized() const { return _initialized; }

    void Kill();
    void Pause();
    // Paused for `seconds` of game time, then plays again; another Pause, Play or PauseFor replaces it.
    void PauseFor(float seconds);
    void Play();
    bool IsPlaying() const { return _alive && !_paused && !_complete; }
    bool IsAlive() const { return _alive; }
    bool IsStarted() const { return _started; }
    bool IsComplete() const { return _complete; }

    // Jumps to waypoint `index` (clamped) of the current loop and plays from there.
    void GoToWaypoint(int index);
    // Seconds into the current loop (clamped to the loop); the object is placed at once.
    void SetElapsed(float seconds);
    // Elapsed share of one loop, or of all of them (of the current loop for endless ones).
    float ElapsedPercentage(bool includeLoops = true) const;
    float Elapsed() const { return _elapsed; }
    // Seconds of one loop (known once initialised).
    float Duration() const { return _duration; }
    float PathLength() const { return _path.Length(); }
    // Length of the stretch that ends at waypoint i (0 for the first).
    float SegmentLength(int i) const { return _path.SegmentLength(i); }
    int CompletedLoops() const { return _completedLoops; }
    bool IsBackwards() const { return _backwards; }
    // Extra factor on this tween's time; 0 holds it, negative values count as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    float TimeScale() const { return _timeScale; }
    const TweenPath& Path() const { return _path; }
    Transform* Target() const;

    // Advances by `dt` seconds of game time. Called by the system.
    void Advance(float dt);

private:
    friend class TweenSystem;
    friend class TweenHandle;
    void Reset(GameObject& target, std::span<const Vector3> points, const PathTweenSettings& settings);
    void Apply(float covered);
    void PassReached(float covered);
    void PassWaypoints(int reached);
    float CoveredDistance() const;

    Ref<GameObject> _target;
    std::vector<Vector3> _points;
    TweenPath _path;
    uint32_t _generation = 0;
    bool _alive = false;
    bool _waitsForNextPass = false;   // made during the system's pass: starts with the next one
    bool _initialized = false;
    bool _started = false;
    bool _complete = false;
    bool _paused = false;
    bool _backwards = false;
    float _pausedFor = 0.0f;     // > 0: playing again after this many seconds
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    float _timeScale = 1.0f;
    int _completedLoops = 0;
    int _waypoint = -1;          // last waypoint reported
    int _hint = 0;               // table row of the last position
    int _aheadHint = 0;
};

}  // namespace platform
