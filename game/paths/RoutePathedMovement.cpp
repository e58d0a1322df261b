/*
 * Builds a tween from a path's points and steers the object's journey by answering that tween's
 * notices. StartMove copies the points into _waypoints, Initialize cuts and raises them into
 * _wpPos, and CreateTween feeds those to a new tween, so each step depends on the one before it.
 * Waypoint and end notices come back to the handlers here, which may discard the tween and build
 * the next one. The reverse flag and the order of _waypoints have to change together for the
 * rebuilt loops, because indexes are mirrored by that flag.
 */
#include "game/paths/RoutePathedMovement.h"

#include <algorithm>
#include <cmath>

#include "game/paths/RoutePathManager.h"
#include "game/paths/RouteWaypointManager.h"
#include "game/sound/SoundSeam.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

// The direct reference wins over the name. The result is not kept, so a path registered or
// destroyed later is noticed at the next call.
RoutePathManager* RoutePathedMovement::Path() const {
    if (RoutePathManager* path = pathContainer.Get()) return path;
    return pathName.empty() ? nullptr : RouteWaypointManager::Find(pathName);
}

void RoutePathedMovement::Awake() {
    // Seeded from the game's generator, so a seeded run repeats its random tours.
    _random.Seed(platform::Random::Global().NextUInt());
}

void RoutePathedMovement::Start() {
    if (onStart) StartMove();
}

void RoutePathedMovement::LateUpdate() {
    // The hum follows the hazard.
    if (platform::AudioSource* sound = _loopSound.Get()) sound->GetTransform().SetPosition(GetTransform().Position());
}

void RoutePathedMovement::OnDisable() { StopLoopSound(); }

void RoutePathedMovement::OnDestroy() { Stop(); }

void RoutePathedMovement::StartMove() {
    RoutePathManager* path = Path();
    if (!path) {
        platform::Log::Warning(GetGameObject().Name() + NoPathWarning);
        return;
    }
    path->GetPathPoints(local, _waypoints);
    if (_waypoints.empty()) {
        platform::Log::Warning(GetGameObject().Name() + ": its path has no waypoints; it does not move");
        return;
    }
    _originSpeed = speed;
    _originRot = GetTransform().Rotation();
    const int count = static_cast<int>(_waypoints.size());
    startPoint = std::clamp(startPoint, 0, count - 1);
    int start = startPoint;
    if (reverse) {
        std::reverse(_waypoints.begin(), _waypoints.end());
        // startPoint counts in path order, so it is mirrored for the reversed list. With 5
        // waypoints and startPoint 1, start becomes 3, and entry 3 of the reversed list is
        // waypoint 1 again.
        start = count - 1 - startPoint;
    }
    Initialize(start);
    // Stop also releases the hum, so the request further down begins a new one at the object's
    // present position.
    Stop();
    CreateTween();
    if (!_loopSound && !MoveLoopSfx.IsEmpty())
        _loopSound = SoundSeam::Request(
            {SfxRequest::Kinds::PlayLooping, &MoveLoopSfx, GetTransform().Position(), MoveLoopSfxVolume, {}});
}

void RoutePathedMovement::Initialize(int startAt) {
    // Only an approach cuts off the points before the start. With 5 points and startAt 2 it keeps
    // points 2, 3 and 4; without moveToPath all 5 stay and CreateTween jumps to startPoint
    // instead.
    if (!moveToPath) startAt = 0;
    startAt = std::clamp(startAt, 0, std::max(0, static_cast<int>(_waypoints.size()) - 1));
    _wpPos.clear();
    for (size_t i = static_cast<size_t>(startAt); i < _waypoints.size(); ++i)
        _wpPos.push_back(_waypoints[i] + platform::Vector3(0.0f, sizeToAdd, 0.0f));
    if (RoutePathManager* path = Path())
        if (static_cast<int>(events.size()) < path->GetWaypointCount())
            events.resize(static_cast<size_t>(path->GetWaypointCount()));
}

float RoutePathedMovement::PaceFactor() {
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        if (!_toldNoPace)
            platform::Log::Warning(GetGameObject().Name() + ": a speed of " + std::to_string(speed) +
                                   " holds the mover where it is");
        _toldNoPace = true;
        return 0.0f;
    }
    // As a speed, a larger value means faster; as a duration, it means slower. With a base of 5
    // and speed now 10, the factor is 10 / 5 = 2 for a speed and 5 / 10 = 0.5 for a duration.
    return timeValue == TimeValue::speed ? speed / _baseSpeed : _baseSpeed / speed;
}

void RoutePathedMovement::CreateTween() {
    // The old tween is ended first, so that two never drive the object at once.
    if (platform::PathTween* old = _tween.Get()) old->Kill();
    _tween.Reset();
    RoutePathManager* path = Path();
    platform::TweenSystem* tweens = platform::TweenSystem::Current();
    if (!path || !tweens || _wpPos.empty()) return;

    // The tween runs at the pace it was made with; later speed changes scale its time.
    _baseSpeed = _originSpeed > 0.0f && std::isfinite(_originSpeed) ? _originSpeed : 1.0f;
    _settings.SpeedBased = timeValue == TimeValue::speed;
    _settings.Duration = _baseSpeed;
    // Only yoyo leaves the repeating to the tween. The other types play a single run, and
    // ReachedEnd decides what follows it.
    _settings.Loops = loopType == LoopType::yoyo ? -1 : 1;
    _settings.LoopType = platform::TweenLoop::Yoyo;
    _settings.EaseType = easeType;
    if (easeType == platform::Ease::Unset) _settings.Curve = animEaseType;
    _settings.Type = pathType;
    _settings.Mode = pathMode;
    _settings.Subdivisions = 10;
    _settings.Local = local;
    _settings.ClosedLoop = closeLoop;
    _settings.LockPosition = lockPosition;
    _settings.LockRotation = lockRotation;
    _settings.LookAhead = lookAhead;

    _tweenPoints.clear();
    if (moveToPath) {
        // The way to the path is the tween's first stretch: point 0 is where the object is, 1 the start waypoint.
        _tweenPoints.push_back(local ? GetTransform().LocalPosition() : GetTransform().Position());
    } else {
        // The shuffle has to come before _wpPos[0] is read, since it changes which waypoint is
        // first.
        if (loopType == LoopType::random) RandomizeWaypoints();
        // Local points are relative to the path object, so the first one is taken through the
        // path's transform to get the world position set below.
        const platform::Vector3 first = local ? path->GetTransform().TransformPoint(_wpPos[0]) : _wpPos[0];
        GetTransform().SetPosition(first);
    }
    _tweenPoints.insert(_tweenPoints.end(), _wpPos.begin(), _wpPos.end());

    _tween = tweens->CreatePath(GetGameObject(), _tweenPoints, _settings);
    platform::PathTween& tween = *_tween.Get();
    // Each notice captures only `this`, which the notice's own storage holds without allocating.
    if (moveToPath) {
        tween.OnWaypointChange = [this](int index) { OnWaypointReached(index); };
    } else {
        if (loopType == LoopType::yoyo) tween.OnStepComplete = [this] { ReachedEnd(); };
        tween.OnWaypointChange = [this](int index) { OnWaypointChange(index); };
        tween.OnComplete = [this] { ReachedEnd(); };
    }
    if (pathMode == platform::PathMode::Ignore && waypointRotation == RotationType::all) {
        if (!rotationTarget) rotationTarget.Reset(&GetGameObject());
        tween.OnUpdate = [this] { OnWaypointRotation(); };
    }
    // GoToWaypoint mirrors the index itself when reversed, so startPoint is passed in path order.
    // It is then zeroed so that the tweens of later loops begin at the first point.
    if (!moveToPath && startPoint >= 1) {
        GoToWaypoint(startPoint);
        startPoint = 0;
    }
    // The tween was made with _originSpeed; this applies any ChangeSpeed since then, so a new loop
    // keeps the current pace.
    if (platform::PathTween* t = _tween.Get()) t->SetTimeScale(PaceFactor());
}

void RoutePathedMovement::OnWaypointReached(int index) {
    // Index 0 is the object's own position at the start of the approach, not a waypoint.
    if (index <= 0) return;
    // The start waypoint is reached: follow the path itself from here.
    Stop();
    // Cleared before the two calls below because both branch on it: Initialize now restores the
    // full path and CreateTween makes a normal run instead of another approach.
    moveToPath = false;
    Initialize(0);
    CreateTween();
}

void RoutePathedMovement::OnWaypointChange(int index) {
    RoutePathManager* path = Path();
    if (!path) return;
    // The tween's index is translated in steps: point to waypoint, then mirrored when reversed,
    // then looked up in the shuffled order. Reversed with 5 waypoints, 1 becomes 3; in an
    // unreversed random tour ordered 2, 0, 1, index 0 becomes waypoint 2. Yoyo is left out because
    // its reverse flag flips at each turn while the tween keeps its point order.
    index = path->GetWaypointIndex(index);
    if (index < 0) return;
    if (loopType != LoopType::yoyo) {
        if (reverse) index = path->GetWaypointCount() - 1 - index;
        if (loopType == LoopType::random && index >= 0 && index < static_cast<int>(_rndArray.size()))
            index = _rndArray[static_cast<size_t>(index)];
    }
    // Stored before the returns below, because even the silent last stop of a random tour must be
    // known: RandomizeWaypoints uses it to begin the next tour there.
    currentPoint = index;
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    // The last stop of a random tour is the first of the next one, which tells it then.
    if (loopType == LoopType::random && !_rndArray.empty() && index == _rndArray.back()) return;
    events[static_cast<size_t>(index)].Invoke();
}

platform::Quaternion RoutePathedMovement::WaypointRotation(int waypoint) const {
    RoutePathManager* path = Path();
    platform::Transform* t = path ? path->GetWaypoint(waypoint) : nullptr;
    return t ? t->Rotation() : _originRot;
}

void RoutePathedMovement::OnWaypointRotation() {
    RoutePathManager* path = Path();
    platform::PathTween* tween = _tween.Get();
    if (!path || !tween) return;
    const int count = path->GetWaypointCount();
    if (count <= 0) return;
    // Both ends of the stretch stay on the path: at its last waypoint there is no next one to turn towards.
    auto clampWaypoint = [count](int w) { return std::clamp(w, 0, count - 1); };
    const int w = clampWaypoint(path->GetWaypointIndex(currentPoint));
    if (!tween->IsStarted() || tween->IsComplete()) {
        ApplyWaypointRotation(WaypointRotation(w));
        return;
    }
    const float covered = tween->PathLength() * tween->ElapsedPercentage(false);
    if (moveToPath) {
        const float first = tween->SegmentLength(1);
        // The turn towards the start waypoint follows the distance covered: 1 unit of a 4 unit
        // stretch gives 0.25. A stretch without length counts as finished, which also avoids
        // dividing by zero.
        const float share = first > 0.0f ? std::clamp(covered / first, 0.0f, 1.0f) : 1.0f;
        const platform::Quaternion start = WaypointRotation(clampWaypoint(currentPoint));
        ApplyWaypointRotation(platform::Quaternion::Slerp(_originRot, start, share));
        return;
    }
    // k is the waypoint's place in travel order, while w stays in path order for reading
    // rotations. Reversed with 5 waypoints and currentPoint 3, k is 1 and the next waypoint is 2.
    // If those two lie at distances 4 and 10 and 7 is covered, share is 0.5, halfway between the
    // rotations of waypoints 3 and 2.
    const int k = clampWaypoint(reverse ? count - 1 - currentPoint : currentPoint);
    const int points = tween->Path().WaypointCount();
    const int from = std::clamp(path->GetPointIndex(k), 0, std::max(0, points - 1));
    const int to = std::clamp(path->GetPointIndex(k + 1), 0, std::max(0, points - 1));
    const float start = tween->Path().WaypointDistance(from);
    const float stretch = tween->Path().WaypointDistance(to) - start;
    // At the end of the path both distances are the same, so the share is 0 and the last
    // waypoint's rotation holds.
    const float share = stretch > 0.0f ? std::clamp((covered - start) / stretch, 0.0f, 1.0f) : 0.0f;
    const int next = clampWaypoint(reverse ? w - 1 : w + 1);
    ApplyWaypointRotation(platform::Quaternion::Slerp(WaypointRotation(w), WaypointRotation(next), share));
}

void RoutePathedMovement::ApplyWaypointRotation(platform::Quaternion rotation) {
    platform::GameObject* target = rotationTarget.Get();
    (target ? target->GetTransform() : GetTransform()).SetRotation(rotation);
}

void RoutePathedMovement::ReachedEnd() {
    switch (loopType) {
        case LoopType::none: break;
        case LoopType::loop:
            currentPoint = 0;
            CreateTween();
            break;
        case LoopType::pingPong:
            // The flag and the list are turned together, so that the mirrored index in
            // OnWaypointChange still names the right waypoint on the way back.
            reverse = !reverse;
            std::reverse(_waypoints.begin(), _waypoints.end());
            Initialize(0);
            CreateTween();
            break;
        case LoopType::random:
            CreateTween();  // makes the next tour, starting where this one ended
            break;
        // The running tween turns round by itself, so only the direction flag is updated and
        // nothing is rebuilt.
        case LoopType::yoyo: reverse = !reverse; break;
    }
}

void RoutePathedMovement::RandomizeWaypoints() {
    // Restores path order first, so that slot i of _rndArray truly names the waypoint in slot i of
    // _wpPos. Every swap below is made in both arrays to keep that true.
    Initialize(0);
    const int n = static_cast<int>(_wpPos.size());
    _rndArray.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) _rndArray[static_cast<size_t>(i)] = i;
    for (int m = n; m >= 2; --m) {
        const int r = _random.Range(0, m);
        std::swap(_wpPos[static_cast<size_t>(m - 1)], _wpPos[static_cast<size_t>(r)]);
        std::swap(_rndArray[static_cast<size_t>(m - 1)], _rndArray[static_cast<size_t>(r)]);
    }
    for (int i = 0; i < n; ++i)
        if (_rndArray[static_cast<size_t>(i)] == currentPoint) {
            // Brings the current waypoint to the front so the object does not jump between tours.
            // With the order 2, 0, 3, 1 and currentPoint 3, the result is 3, 0, 2, 1.
            std::swap(_wpPos[static_cast<size_t>(i)], _wpPos[0]);
            std::swap(_rndArray[static_cast<size_t>(i)], _rndArray[0]);
            break;
        }
}

void RoutePathedMovement::GoToWaypoint(int index) {
    platform::PathTween* tween = _tween.Get();
    RoutePathManager* path = Path();
    if (!tween || !path) return;
    const int count = path->GetWaypointCount();
    if (reverse) index = count - 1 - index;
    tween->ForceInit();
    tween->GoToWaypoint(path->GetPointIndex(std::clamp(index, 0, std::max(0, count - 1))));
}

// Zero or a negative time pauses without a timed resume, until Resume is called.
void RoutePathedMovement::Pause(float seconds) {
    platform::PathTween* tween = _tween.Get();
    if (!tween) return;
    // The tween counts the pause in game time itself; a new pause replaces a pending resume.
    if (seconds > 0.0f) tween->PauseFor(seconds);
    else tween->Pause();
}

void RoutePathedMovement::PauseRandom() { Pause(_random.Range(MinSecondsForRandomPause, MaxSecondsForRandomPause)); }

void RoutePathedMovement::Resume() {
    if (platform::PathTween* tween = _tween.Get()) tween->Play();
}

void RoutePathedMovement::Reverse() {
    RoutePathManager* path = Path();
    platform::PathTween* tween = _tween.Get();
    if (!path || !tween) return;
    reverse = !reverse;
    // Read before StartMove, which ends this tween. After 30% of the way forward, the reversed run
    // has to begin at 70% of its duration to carry on from the same place; setting that last
    // overrides the jump made for startPoint.
    const float remaining = 1.0f - tween->ElapsedPercentage(false);
    startPoint = path->GetWaypointCount() - 1 - currentPoint;
    StartMove();
    if (platform::PathTween* fresh = _tween.Get()) {
        fresh->ForceInit();
        fresh->SetElapsed(remaining * fresh->Duration());
    }
}

void RoutePathedMovement::SetPath(RoutePathManager* newPath) {
    // Stopped here as well, because StartMove returns before its own Stop when it finds no path or
    // no points, and the old tween would run on.
    Stop();
    pathContainer.Reset(newPath);
    StartMove();
}

void RoutePathedMovement::Stop() {
    StopAllSequences();
    if (platform::PathTween* tween = _tween.Get()) tween->Kill();
    _tween.Reset();
    StopLoopSound();
}

void RoutePathedMovement::StopLoopSound() {
    // Makes repeated stops harmless: when OnDisable is followed by OnDestroy, the sound gets one
    // stop request.
    if (!_loopSound) return;
    SoundSeam::Request({SfxRequest::Kinds::Stop, nullptr, {}, 0.0f, _loopSound});
    _loopSound.Reset();
}

// Goes to waypoint 0 whatever reverse and startPoint say, and stays there until a new StartMove.
void RoutePathedMovement::ResetToStart() {
    Stop();
    currentPoint = 0;
    RoutePathManager* path = Path();
    platform::Transform* first = path ? path->GetWaypoint(0) : nullptr;
    if (first) GetTransform().SetPosition(first->Position() + platform::Vector3(0.0f, sizeToAdd, 0.0f));
}

void RoutePathedMovement::ChangeSpeed(float value) {
    // _originSpeed is left alone, so the factor stays relative to the pace the tween was made
    // with. A speed of 0 freezes the tween in place, and a later positive one lets it continue
    // from there.
    speed = value;
    if (platform::PathTween* tween = _tween.Get()) tween->SetTimeScale(PaceFactor());
}

}  // namespace GameEngine
