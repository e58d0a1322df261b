// AnimationCurve evaluation (Hermite segments between sorted keys) and the common curve shapes.

#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { SortKeys(); }

// Evaluate and AddKey both use binary search, which needs the keys in time order.
void AnimationCurve::SortKeys() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero, so the slope falls back to 0. For (0, 0) to (2, 10) it is
    // 5, and time 0.5 evaluates to 2.5.
    float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    // NaN fails both end checks below, and the search would then return end(), which is not a key
    // that can be read.
    if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    // A single key is fully handled by these two checks, so at least two keys exist from here on.
    if (time >= _keys.back().time) return _keys.back().value;

    // First key strictly after time; the segment is [it - 1, it]. Both exist thanks to the checks above.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    // Never zero: k0.time <= time < k1.time. Among keys with equal times the last one becomes k0,
    // which lets the curve jump there.
    float dt = k1.time - k0.time;
    // An infinite tangent times a zero weight would give NaN, so the step is returned before any
    // blending.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // h00 and h01 weigh the two values and add up to 1; h10 and h11 weigh the tangents. EaseInOut
    // from (0, 0) to (1, 10) at 0.25 has h01 = 0.15625, so the result is 1.5625.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit time; the Hermite basis works on s in [0,1], hence the * dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with an existing time goes after those already there, matching the stable sort.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) return;
    _keys.erase(_keys.begin() + index);
}

}  // namespace platform
