// Out-of-line Mathf helpers: the ones with angle wrapping or NaN handling worth keeping in one place.

#include "platform/math/Mathf.h"

namespace platform {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

float Mathf::Clamp(float value, float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return kNaN;
    // Comparisons are false for a NaN value, so it falls through unchanged.
    return value < min ? min : (value > max ? max : value);
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Close enough: land exactly on the target as given, not on an equivalent angle one turn away.
    if (-maxDelta <= delta && delta <= maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    float x = Clamp01(t);
    return from + (to - from) * (x * x * (3.0f - 2.0f * x));
}

bool Mathf::Approximately(float a, float b) {
    if (a == b) return true;  // also equal infinities, whose difference is NaN
    float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
    return std::fabs(b - a) < tolerance;
}

float Mathf::Min(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    return a < b ? a : b;
}

float Mathf::Max(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    return a > b ? a : b;
}

float Mathf::Round(float v) {
    // nearbyint follows the default rounding mode, round-half-to-even, and raises no inexact flag.
    return std::nearbyint(v);
}

float Mathf::Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding in the floor product can land exactly on length (e.g. a tiny negative t); fold it to 0.
    return r >= length ? 0.0f : (r < 0.0f ? 0.0f : r);
}

float Mathf::PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

}  // namespace platform
