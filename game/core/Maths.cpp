#include "game/core/Maths.h"

namespace GameEngine {

float Maths::Remap(float x, float A, float B, float C, float D) { return (x - A) / (B - A) * (D - C) + C; }

float Maths::AngleBetween(platform::Vector2 a, platform::Vector2 b) {
    float angle = platform::Vector2::Angle(a, b);
    float crossZ = a.x * b.y - a.y * b.x;
    if (crossZ > 0.0f) angle = 360.0f - angle;
    // A turn so small that the unsigned angle rounds to 0 would otherwise come out as a full 360.
    return angle >= 360.0f ? 0.0f : angle;
}

}  // namespace GameEngine
