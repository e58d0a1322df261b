#pragma once
// Moves its object through a list of points relative to where it started, at a constant speed, easing out or
// along a speed curve, waiting at points as authored. Each frame it publishes the velocity it achieved as
// CurrentSpeed, which is how the character controller carries characters that stand on it.

#include <cstdint>

#include "game/character/controller/PathWalker.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

// How one leg between two points is travelled.
enum class PossibleAccelerationType : int32_t {
    ConstantSpeed = 0,   ///< MovementSpeed units/s all the way
    EaseOut = 1,         ///< a share dt × MovementSpeed of the remaining way per frame
    AnimationCurve = 2,  ///< MovementSpeed scaled by Acceleration over the leg's progress
};

// The authored list (CycleOption, LoopInitialMovementDirection, PathElements, MinDistanceToGoal), the walk and
// its set-up come from PathWalker; this adds how the object travels between points.
class PathMovement : public PathWalker {
public:
    /// Units/s for ConstantSpeed and AnimationCurve; the lerp rate in 1/s for EaseOut.
    float MovementSpeed = 1.0f;
    /// How a leg is travelled.
    PossibleAccelerationType AccelerationType = PossibleAccelerationType::ConstantSpeed;
    /// Speed factor over a leg's progress (0 = leaving a point, 1 = arriving), for AnimationCurve. The default
    /// starts at full speed and falls linearly with the distance left.
    platform::AnimationCurve Acceleration = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    ~PathMovement() override = default;

    // Velocity achieved in the last frame, units/s in world space. Zero while waiting, stopped or done; not a
    // number in a frame of dt 0 in which it stepped (riders test for that).
    platform::Vector3 CurrentSpeed() const { return _currentSpeed; }

    void Update() override;
    virtual void Move();
    virtual void MoveAlongThePath();

    // Read-only views of the walk, for tests and tools.
    platform::Vector3 CurrentPoint() const { return _currentPoint.Current(); }
    float Waiting() const { return _waiting; }

protected:
    platform::Vector3 _currentSpeed{};
    float _waiting = 0.0f;
};

}  // namespace GameEngine
