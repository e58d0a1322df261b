// Out-of-line Vector2 operations: the ones that need trigonometry or a branch on length.

#include "platform/math/Vector2.h"

#include <algorithm>
#include <cfloat>

namespace platform {

float Vector2::Angle(Vector2 a, Vector2 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // Vectors too short to have a direction give 0 instead of a division by nearly zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of near-parallel vectors just past 1, where acos returns NaN.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    constexpr float kRadToDeg = 57.29577951308232f;
    return std::acos(c) * kRadToDeg;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    // Comparisons rather than std::clamp so a NaN t propagates.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float dist = d.Magnitude();
    // With a negative maxDelta the first test fails even at distance 0, so the second one keeps
    // the division below from dividing by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    // (3, 4) with maxLength 2 compares 25 with 4, then scales by 2/5 to (1.2, 1.6).
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

bool Vector2::Approximately(Vector2 a, Vector2 b) {
    if (a == b) return true;
    // The absolute floor, about 9.5e-7, takes over once the longer vector is shorter than about
    // 0.95.
    float tolerance = std::fmax(1e-6f * std::sqrt(std::fmax(a.SqrMagnitude(), b.SqrMagnitude())), 8.0f * FLT_EPSILON);
    return (a - b).Magnitude() < tolerance;
}

}  // namespace platform
