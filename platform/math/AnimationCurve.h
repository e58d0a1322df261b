#pragma once
// Keyframed float curve: progress, speed and scale profiles authored as a few keys with tangents.
// Between keys the value follows a cubic Hermite segment; outside the key range it holds the end values.

#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent on either end of a
    // segment makes that segment a step that holds its left key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (stable, so equal times keep their given order).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Zero tangents at both ends: with keys (0,0) and (1,1) this is 3t² - 2t³.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Both tangents equal the slope, so the curve is the straight line between the keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at value over [timeStart, timeEnd] (and, being clamped, everywhere).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // No keys: 0. One key: its value. Before the first / after the last key: that key's value.
    // Between keys k0 and k1: Hermite with k0.outTangent and k1.inTangent scaled by (k1.time - k0.time).
    // A NaN time gives NaN.
    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    // Inserts in time order and returns the key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Ignores an index out of range.
    void RemoveKey(int index);
    void Clear() { _keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int KeyCount() const { return static_cast<int>(_keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

private:
    void SortKeys();
    std::vector<Keyframe> _keys;
};

}  // namespace platform
