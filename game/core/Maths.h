#pragma once
// Small numeric helpers the game shares: mapping a value between ranges and the full-turn angle between two
// 2D directions.

#include "platform/math/Vector2.h"

namespace GameEngine {

class Maths {
public:
    Maths() = delete;

    // Maps x from [A, B] onto [C, D], unclamped (x beyond B lands beyond D). A == B has no answer and gives a
    // non-finite result, so callers keep their ranges non-empty.
    static float Remap(float x, float A, float B, float C, float D);

    // Angle from a to b in degrees, in [0, 360): the unsigned angle, turned into 360 minus it when b lies
    // counter-clockwise of a (z of cross(a, b) positive).
    static float AngleBetween(platform::Vector2 a, platform::Vector2 b);
};

}  // namespace GameEngine
