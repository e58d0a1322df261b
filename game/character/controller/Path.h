#pragma once
// Walks the same point list as a path mover and reports which point is next, without moving anything: other
// components read its progress. Like the movers it places its object on the first point when it starts.

#include "game/character/controller/PathWalker.h"
#include "platform/math/Vector3.h"

namespace GameEngine {

// The authored list, the walk and its set-up come from PathWalker; this adds the progress-only frame.
class Path : public PathWalker {
public:
    void Update() override;

    // The current point in world space: the original position plus the current point.
    platform::Vector3 CurrentPoint() const;
    // The current point, relative to the original position.
    platform::Vector3 CurrentPositionRelative() const;

protected:
    platform::Vector3 _initialPositionThisFrame{};
};

}  // namespace GameEngine
