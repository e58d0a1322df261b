#pragma once
// Adds to, or sets, the run's points.

#include <cstdint>

namespace GameEngine {

enum class PointsMethods : int32_t {
    Add = 0,
    Set = 1,
};

struct EnginePointsEvent {
    PointsMethods PointsMethod;
    int32_t Points;

    EnginePointsEvent(PointsMethods pointsMethod, int32_t points) : PointsMethod(pointsMethod), Points(points) {}
};

}  // namespace GameEngine
