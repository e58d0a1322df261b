#pragma once
// Moves its object through a list of points relative to where it started, at a constant speed, easing out or
// along a speed curve, waiting at points as authored. Each frame it publishes the velocity it achieved as
// CurrentSpeed, which is how the character controller carries characters that stand on it.

#include <cstdint>
#include <vector>

#include "game/character/controller/PathMovementElement.h"
#include "game/character/controller/PathPointSequence.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace GameEngine {

// How one leg between two points is travelled.
enum class PossibleAccelerationType : int32_t {
    ConstantSpeed = 0,   ///< MovementSpeed units/s all the way
    EaseOut = 1,         ///< a share dt × MovementSpeed of the remaining way per frame
    AnimationCurve = 2,  ///< MovementSpeed scaled by Acceleration over the leg's progress
};

class PathMovement : public platform::Component {
public:
    /// What happens at the ends of the list.
    CycleOptions CycleOption = CycleOptions::BackAndForth;
    /// Initial walking direction through the list.
    MovementDirection LoopInitialMovementDirection = MovementDirection::Ascending;
    /// The points, relative to the object's original position.
    std::vector<PathMovementElement> PathElements;
    /// Units/s for ConstantSpeed and AnimationCurve; the lerp rate in 1/s for EaseOut.
    float MovementSpeed = 1.0f;
    /// How a leg is travelled.
    PossibleAccelerationType AccelerationType = PossibleAccelerationType::ConstantSpeed;
    /// Speed factor over a leg's progress (0 = leaving a point, 1 = arriving), for AnimationCurve. The default
    /// starts at full speed and falls linearly with the distance left.
    platform::AnimationCurve Acceleration = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    /// World units; a point closer than this counts as reached.
    float MinDistanceToGoal = 0.1f;

    ~PathMovement() override = default;

    // Velocity achieved in the last frame, units/s in world space. Zero while waiting, stopped or done; not a
    // number in a frame of dt 0 in which it stepped (riders test for that).
    platform::Vector3 CurrentSpeed() const { return _currentSpeed; }

    // Whether the mover may move this frame; true after initialization.
    virtual bool CanMove() const { return _canMove; }
    virtual void SetCanMove(bool canMove) { _canMove = canMove; }

    void Start() override;
    virtual void Initialization();
    void Update() override;
    virtual void Move();
    virtual void MoveAlongThePath();
    // A fresh walk through the points; its first step selects index 0.
    virtual PathPointSequence GetPathEnumerator();
    // Sets the walking direction (+1 / -1) and advances once.
    virtual void ChangeDirection(int direction);
    // Reverses the walking direction and advances once.
    virtual void ChangeDirection();
    virtual void UpdateOriginalTransformPosition(platform::Vector3 newOriginalTransformPosition);
    virtual platform::Vector3 GetOriginalTransformPosition() const;
    virtual void SetOriginalTransformPositionStatus(bool status);
    virtual bool GetOriginalTransformPositionStatus() const;

    // Read-only views of the walk, for tests and tools.
    int CurrentIndex() const { return _currentIndex; }
    platform::Vector3 CurrentPoint() const { return _currentPoint.Current(); }
    int Direction() const { return _direction; }
    bool EndReached() const { return _endReached; }
    float Waiting() const { return _waiting; }

protected:
    // One step of the point walk; false when the list is empty.
    bool AdvancePoint();

    platform::Vector3 _currentSpeed{};
    bool _canMove = false;
    platform::Vector3 _originalTransformPosition{};
    bool _originalTransformPositionStatus = false;
    bool _active = false;
    bool _endReached = false;
    PathPointSequence _currentPoint;
    int _direction = 1;
    platform::Vector3 _initialPosition{};
    platform::Vector3 _finalPosition{};
    platform::Vector3 _previousPoint{};
    float _waiting = 0.0f;
    int _currentIndex = 0;
    float _distanceToNextPoint = 0.0f;
};

}  // namespace GameEngine
