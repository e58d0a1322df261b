#include "platform/tween/PathTween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"

namespace platform {

namespace {

bool Has(AxisConstraint set, AxisConstraint axis) { return (static_cast<int>(set) & static_cast<int>(axis)) != 0; }

Vector3 KeepLocked(Vector3 wanted, Vector3 current, AxisConstraint locked) {
    if (Has(locked, AxisConstraint::X)) wanted.x = current.x;
    if (Has(locked, AxisConstraint::Y)) wanted.y = current.y;
    if (Has(locked, AxisConstraint::Z)) wanted.z = current.z;
    return wanted;
}

}  // namespace

Transform* PathTween::Target() const {
    GameObject* object = _target.Get();
    return object ? &object->GetTransform() : nullptr;
}

void PathTween::Reset(GameObject& target, std::span<const Vector3> points, const PathTweenSettings& settings) {
    _target.Reset(&target);
    _points.assign(points.begin(), points.end());
    Settings = settings;   // the curve keeps this tween's key storage when it is large enough
    OnWaypointChange = nullptr;
    OnStepComplete = nullptr;
    OnComplete = nullptr;
    OnUpdate = nullptr;
    _alive = true;
    _initialized = _started = _complete = _paused = _backwards = false;
    _pausedFor = _elapsed = _duration = 0.0f;
    _timeScale = 1.0f;
    _completedLoops = 0;
    _waypoint = -1;
    _hint = _aheadHint = 0;
}

void PathTween::ForceInit() {
    if (_initialized || !_alive) return;
    _initialized = true;
    _path.Build(_points, Settings.Type, Settings.ClosedLoop, Settings.Subdivisions);
    if (!Settings.SpeedBased)
        _duration = std::max(0.0f, Settings.Duration);
    else if (Settings.Duration > 0.0f)
        _duration = _path.Length() / Settings.Duration;
    else
        _duration = std::numeric_limits<float>::infinity();  // no pace: it stays where it starts
}

void PathTween::Kill() {
    if (!_alive) return;
    _alive = false;
    ++_generation;
    _target.Reset();
}

void PathTween::Pause() {
    _paused = true;
    _pausedFor = 0.0f;
}

void PathTween::PauseFor(float seconds) {
    _paused = true;
    _pausedFor = seconds > 0.0f ? seconds : 0.0f;
}

void PathTween::Play() {
    _paused = false;
    _pausedFor = 0.0f;
}

float PathTween::CoveredDistance() const {
    float share = _duration > 0.0f ? _elapsed / _duration : 1.0f;
    if (!(share >= 0.0f)) share = 0.0f;
    if (share > 1.0f) share = 1.0f;
    if (_backwards) share = 1.0f - share;
    const float eased =
        Settings.EaseType == Ease::Unset ? Settings.Curve.Evaluate(share) : EaseValue(Settings.EaseType, share);
    return eased * _path.Length();
}

void PathTween::Apply(float covered) {
    Transform* t = Target();
    if (!t) return;
    const float length = _path.Length();
    const bool local = Settings.Local;
    Vector3 tangent;
    Vector3 position = _path.PositionAtDistance(covered, _hint, tangent);
    // The object's own placement is read only when a lock keeps part of it: reading it makes the transform
    // compose its world matrix, which every tween would otherwise pay for each frame.
    if (Settings.LockPosition != AxisConstraint::None)
        position = KeepLocked(position, local ? t->LocalPosition() : t->Position(), Settings.LockPosition);
    if (Settings.Mode == PathMode::Ignore || length <= 0.0f) {
        if (local) t->SetLocalPosition(position);
        else t->SetPosition(position);
        return;
    }

    // Face along the path in the direction of travel, or towards the point LookAhead of the path further on (at
    // the far end, where nothing lies ahead, along the path).
    const float sign = _backwards ? -1.0f : 1.0f;
    Vector3 direction = tangent * sign;
    if (Settings.LookAhead > 0.0f) {
        const float ahead = std::clamp(covered + sign * Settings.LookAhead * length, 0.0f, length);
        const Vector3 target = _path.PositionAtDistance(ahead, _aheadHint);
        if ((target - position).SqrMagnitude() > 1e-12f) direction = target - position;
    }
    bool turned = false;
    Quaternion rotation;
    switch (Settings.Mode) {
        case PathMode::TopDown2D: direction.y = 0.0f; [[fallthrough]];
        case PathMode::Full3D:
            turned = direction.SqrMagnitude() > 1e-12f;
            if (turned) rotation = Quaternion::LookRotation(direction, Vector3::Up());
            break;
        case PathMode::SideScroller2D:
            turned = direction.x * direction.x + direction.y * direction.y > 1e-12f;
            if (turned)
                rotation = Quaternion::Euler(0.0f, 0.0f, Mathf::Atan2(direction.y, direction.x) * Mathf::Rad2Deg);
            break;
        case PathMode::Ignore: break;
    }
    if (turned && Settings.LockRotation != AxisConstraint::None) {
        const Vector3 now = local ? t->LocalEulerAngles() : t->EulerAngles();
        rotation = Quaternion::Euler(KeepLocked(rotation.EulerAngles(), now, Settings.LockRotation));
    }
    if (!turned) {  // no way to tell a direction (a pause on one spot): keep the heading
        if (local) t->SetLocalPosition(position);
        else t->SetPosition(position);
    } else if (local) {
        t->SetLocalPositionAndRotation(position, rotation);
    } else {
        t->SetPositionAndRotation(position, rotation);
    }
}

void PathTween::PassWaypoints(int reached) {
    const uint32_t generation = _generation;
    // The closing return to the first point is the loop's end, told as a loop step, not as waypoint 0 again.
    const int last = Settings.ClosedLoop ? _path.WaypointCount() - 2 : _path.WaypointCount() - 1;
    if (!_backwards) reached = std::min(reached, last);
    while (_waypoint != reached) {
        _waypoint += _waypoint < reached ? 1 : -1;
        if (OnWaypointChange) OnWaypointChange(_waypoint);
        if (!_alive || generation != _generation) return;
    }
}

void PathTween::PassReached(float covered) {
    // Only the next waypoint in the direction of travel is looked at: one comparison a frame, and an ease that
    // overshoots and comes back never repeats a waypoint.
    const int count = _path.WaypointCount();
    const float eps = 1e-5f * std::max(1.0f, _path.Length());
    int reached = _waypoint;
    if (!_backwards) {
        while (reached + 1 < count && _path.WaypointDistance(reached + 1) <= covered + eps) ++reached;
        if (reached < 0) reached = 0;
    } else {
        while (reached > 0 && _path.WaypointDistance(reached - 1) >= covered - eps) --reached;
    }
    if (reached != _waypoint) PassWaypoints(reached);
}

void PathTween::Advance(float dt) {
    if (!_alive) return;
    if (!Target()) {  // its object is gone: nothing left to move
        Kill();
        return;
    }
    if (_complete) return;
    if (_paused) {
        if (_pausedFor > 0.0f && (_pausedFor -= dt) <= 0.0f) Play();
        return;
    }
    ForceInit();
    const uint32_t generation = _generation;
    auto killed = [&] { return !_alive || generation != _generation; };
    _started = true;
    _elapsed += dt * _timeScale;

    if (_elapsed >= _duration) {
        const float over = _elapsed - _duration;
        _elapsed = _duration;
        const float end = CoveredDistance();
        Apply(end);
        PassReached(end);
        if (killed()) return;
        if (OnStepComplete) OnStepComplete();
        if (killed()) return;
        const bool more = Settings.Loops < 0 || _completedLoops + 1 < Settings.Loops;
        if (!more || !(_duration > 0.0f)) {
            _completedLoops += 1;
            _complete = true;
            if (OnUpdate) OnUpdate();
            if (killed()) return;
            if (OnComplete) OnComplete();
            return;
        }
        _completedLoops += 1;
        _elapsed = std::min(over, _duration);   // the frame's leftover runs on in the next loop
        if (Settings.LoopType == TweenLoop::Yoyo) {
            _backwards = !_backwards;
            // Back from a closed path's end: the object is on the closing point, beyond the last one told.
            if (_backwards && Settings.ClosedLoop) _waypoint = _path.WaypointCount() - 1;
        } else {
            _waypoint = -1;
        }
    }
    const float covered = CoveredDistance();
    Apply(covered);
    PassReached(covered);
    if (killed()) return;
    if (OnUpdate) OnUpdate();
}

void PathTween::GoToWaypoint(int index) {
    ForceInit();
    if (!_alive) return;
    const int count = _path.WaypointCount();
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    const float length = _path.Length();
    float share = length > 0.0f ? _path.WaypointDistance(index) / length : 0.0f;
    if (_backwards) share = 1.0f - share;
    _elapsed = std::isfinite(_duration) ? share * _duration : 0.0f;
    _waypoint = index;
    _started = true;
    _complete = false;
    Play();
    Apply(CoveredDistance());
}

void PathTween::SetElapsed(float seconds) {
    ForceInit();
    if (!_alive) return;
    _elapsed = std::clamp(seconds, 0.0f, std::isfinite(_duration) ? _duration : 0.0f);
    // The waypoint behind the new place, told nothing: a jump passes no waypoint.
    const float covered = CoveredDistance();
    const int count = _path.WaypointCount();
    int i = 0;
    while (i + 1 < count && _path.WaypointDistance(i + 1) <= covered) ++i;
    _waypoint = _backwards && i + 1 < count && _path.WaypointDistance(i) < covered ? i + 1 : i;
    Apply(covered);
}

float PathTween::ElapsedPercentage(bool includeLoops) const {
    if (!(_duration > 0.0f)) return _complete ? 1.0f : 0.0f;
    if (!std::isfinite(_duration)) return 0.0f;
    const float loop = _elapsed / _duration;
    if (!includeLoops || Settings.Loops < 0) return loop;
    const float loops = static_cast<float>(std::max(1, Settings.Loops));
    const float done = static_cast<float>(std::min(_completedLoops, Settings.Loops));
    return std::min(1.0f, (done + (_complete ? 0.0f : loop)) / loops);
}

}  // namespace platform
