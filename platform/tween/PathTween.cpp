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
    Settings.Type = settings.Type;
    Settings.Subdivisions = settings.Subdivisions;
    Settings.Local = settings.Local;
    Settings.SpeedBased = settings.SpeedBased;
    Settings.Duration = settings.Duration;
    Settings.ClosedLoop = settings.ClosedLoop;
    Settings.LockPosition = settings.LockPosition;
    Settings.LockRotation = settings.LockRotation;
    Settings.LookAhead = settings.LookAhead;
    Settings.Mode = settings.Mode;
    Settings.Loops = settings.Loops;
    Settings.LoopType = settings.LoopType;
    Settings.EaseType = settings.EaseType;
    Settings.Curve = settings.Curve;   // keeps this tween's key storage when it is large enough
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
    const float eased = Settings.EaseType == Ease::Unset ? Settings.Curve.Evaluate(share) : EaseValue(Settings.EaseType, share);
    return eased * _path.Length();
}

void PathTween::Apply() {
    Transform* t = Target();
    if (!t) return;
    const float length = _path.Length();
    const float covered = CoveredDistance();
    const bool local = Settings.Local;
    const Vector3 current = local ? t->LocalPosition() : t->Position();
    Vector3 position = _path.PositionAtDistance(covered, _hint);
    if (Settings.LockPosition != AxisConstraint::None) position = KeepLocked(position, current, Settings.LockPosition);
    if (Settings.Mode == PathMode::Ignore || length <= 0.0f) {
        if (local) t->SetLocalPosition(position);
        else t->SetPosition(position);
        return;
    }

    // Face the point a little (or LookAhead of the path) further on in the direction of travel; at the far end
    // there is nothing ahead, so face away from the point just behind.
    const float step = Settings.LookAhead > 0.0f ? Settings.LookAhead * length : std::max(1e-3f, 1e-3f * length);
    const float sign = _backwards ? -1.0f : 1.0f;
    const float ahead = std::clamp(covered + sign * step, 0.0f, length);
    Vector3 direction = _path.PositionAtDistance(ahead, _aheadHint) - position;
    if (std::fabs(ahead - covered) < 0.5f * step) {
        const float behind = std::clamp(covered - sign * step, 0.0f, length);
        direction = position - _path.PositionAtDistance(behind, _aheadHint);
    }
    Quaternion rotation = local ? t->LocalRotation() : t->Rotation();
    switch (Settings.Mode) {
        case PathMode::TopDown2D: direction.y = 0.0f; [[fallthrough]];
        case PathMode::Full3D:
            if (direction.SqrMagnitude() > 1e-12f) rotation = Quaternion::LookRotation(direction, Vector3::Up());
            break;
        case PathMode::SideScroller2D:
            if (direction.x * direction.x + direction.y * direction.y > 1e-12f)
                rotation = Quaternion::Euler(0.0f, 0.0f, Mathf::Atan2(direction.y, direction.x) * Mathf::Rad2Deg);
            break;
        case PathMode::Ignore: break;
    }
    if (Settings.LockRotation != AxisConstraint::None) {
        const Vector3 now = local ? t->LocalEulerAngles() : t->EulerAngles();
        rotation = Quaternion::Euler(KeepLocked(rotation.EulerAngles(), now, Settings.LockRotation));
    }
    if (local) t->SetLocalPositionAndRotation(position, rotation);
    else t->SetPositionAndRotation(position, rotation);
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

    const int count = _path.WaypointCount();
    const float eps = 1e-5f * std::max(1.0f, _path.Length());
    auto reachedAt = [&](float covered) {
        if (!_backwards) {
            int i = 0;
            while (i + 1 < count && _path.WaypointDistance(i + 1) <= covered + eps) ++i;
            return i;
        }
        int i = count - 1;
        while (i > 0 && _path.WaypointDistance(i - 1) >= covered - eps) --i;
        return i;
    };
    auto pass = [&] {
        const float covered = CoveredDistance();
        // Only moves towards the end count: an overshooting ease that comes back never repeats a waypoint.
        const int reached = reachedAt(covered);
        if ((!_backwards && reached > _waypoint) || (_backwards && reached < _waypoint)) PassWaypoints(reached);
    };

    if (_elapsed >= _duration) {
        const float over = _elapsed - _duration;
        _elapsed = _duration;
        Apply();
        pass();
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
            if (_backwards && Settings.ClosedLoop) _waypoint = count - 1;
        } else {
            _waypoint = -1;
        }
    }
    Apply();
    pass();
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
    Apply();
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
    Apply();
}

float PathTween::ElapsedPercentage(bool includeLoops) const {
    if (!(_duration > 0.0f)) return _complete ? 1.0f : 0.0f;
    if (!std::isfinite(_duration)) return 0.0f;
    const float loop = _elapsed / _duration;
    if (!includeLoops || Settings.Loops < 0) return loop;
    const float loops = static_cast<float>(std::max(1, Settings.Loops));
    return std::min(1.0f, (static_cast<float>(std::min(_completedLoops, Settings.Loops)) + (_complete ? 0.0f : loop)) / loops);
}

}  // namespace platform
