#pragma once
// The point walk a path mover and the progress-only path share: the authored list and cycle settings, the
// walk's state, and the set-up that places the object on the first point. Subclasses decide what a frame does.
// Kept as a base (not a member) so both keep their authored fields and walk state under the same names.

#include <vector>

#include "game/character/controller/PathMovementElement.h"
#include "game/character/controller/PathPointSequence.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace GameEngine {

class PathWalker : public platform::Component {
public:
    /// What happens at the ends of the list.
    CycleOptions CycleOption = CycleOptions::BackAndForth;
    /// Initial walking direction through the list.
    MovementDirection LoopInitialMovementDirection = MovementDirection::Ascending;
    /// The points, relative to the object's original position (movers wait their Delay; the path ignores it).
    std::vector<PathMovementElement> PathElements;
    /// World units; a point closer than this counts as reached.
    float MinDistanceToGoal = 0.1f;

    ~PathWalker() override = default;

    // Whether the walk goes on this frame; true after initialization.
    virtual bool CanMove() const { return _canMove; }
    virtual void SetCanMove(bool canMove) { _canMove = canMove; }

    void Start() override;
    // Starts the walk: puts the object at the original position plus the first point (remembered as the
    // previous one) and steps on to the next, the first leg's goal.
    virtual void Initialization();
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
    int Direction() const { return _direction; }
    bool EndReached() const { return _endReached; }

protected:
    // One step of the point walk; false when the list is empty.
    bool AdvancePoint();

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
    int _currentIndex = 0;
    float _distanceToNextPoint = 0.0f;
};

}  // namespace GameEngine
