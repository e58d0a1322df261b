// Out-of-line Vector3 operations: the ones that need trigonometry or a branch on length.

#include "platform/math/Vector3.h"

#include <algorithm>
#include <cfloat>

namespace platform {

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Clamp: rounding can push the cosine just past +-1, and acos would return NaN there.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    constexpr float kRadToDeg = 57.29577951308232f;
    return std::acos(c) * kRadToDeg;
}

float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    // Written with comparisons (not std::clamp) so a NaN t passes through instead of being hidden.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

bool Vector3::Approximately(Vector3 a, Vector3 b) {
    if (a == b) return true;
    float tolerance = std::fmax(1e-6f * std::sqrt(std::fmax(a.SqrMagnitude(), b.SqrMagnitude())), 8.0f * FLT_EPSILON);
    return (a - b).Magnitude() < tolerance;
}

}  // namespace platform
