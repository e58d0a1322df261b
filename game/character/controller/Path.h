#pragma once
// Walks the same point list as a path mover and reports which point is next, without moving anything: other
// components read its progress. Like the movers it places its object on the first point when it starts.

#include <vector>

#include "game/character/controller/PathMovementElement.h"
#include "game/character/controller/PathPointSequence.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace GameEngine {

class Path : public platform::Component {
public:
    /// What happens at the ends of the list.
    CycleOptions CycleOption = CycleOptions::BackAndForth;
    /// Initial walking direction through the list.
    MovementDirection LoopInitialMovementDirection = MovementDirection::Ascending;
    /// The points, relative to the object's original position (their delays are not read here).
    std::vector<PathMovementElement> PathElements;
    /// World units; a point closer than this counts as reached.
    float MinDistanceToGoal = 0.1f;

    // Whether the walk goes on this frame; true after initialization.
    virtual bool CanMove() const { return _canMove; }
    virtual void SetCanMove(bool canMove) { _canMove = canMove; }

    void Start() override;
    virtual void Initialization();
    void Update() override;
    virtual PathPointSequence GetPathEnumerator();
    virtual void ChangeDirection(int direction);
    virtual void ChangeDirection();
    virtual void UpdateOriginalTransformPosition(platform::Vector3 newOriginalTransformPosition);
    virtual platform::Vector3 GetOriginalTransformPosition() const;
    virtual void SetOriginalTransformPositionStatus(bool status);
    virtual bool GetOriginalTransformPositionStatus() const;

    // _initialPosition plus the current point.
    platform::Vector3 CurrentPoint() const;
    // The current point, relative to the original position.
    platform::Vector3 CurrentPositionRelative() const;

    int CurrentIndex() const { return _currentIndex; }
    int Direction() const { return _direction; }
    bool EndReached() const { return _endReached; }

protected:
    bool AdvancePoint();

    bool _canMove = false;
    platform::Vector3 _originalTransformPosition{};
    bool _originalTransformPositionStatus = false;
    bool _active = false;
    bool _endReached = false;
    PathPointSequence _currentPoint;
    int _direction = 1;
    platform::Vector3 _initialPosition{};
    platform::Vector3 _initialPositionThisFrame{};
    platform::Vector3 _finalPosition{};
    platform::Vector3 _previousPoint{};
    int _currentIndex = 0;
    float _distanceToNextPoint = 0.0f;
};

}  // namespace GameEngine
