/*
 * Turns a distance into a gain for a voice. DistanceGain uses Blend to mix between full level and
 * the result of DistanceFade, and both pass their settings through Clamped first, so callers may
 * hand in raw values.
 */
#include "platform/audio/AudioSpatial.h"

#include <algorithm>

namespace platform {

namespace {
// Comparisons written so that NaN falls to the lower bound.
float AtLeast(float value, float low) { return value > low ? value : low; }
}  // namespace

AudioSpatial AudioSpatial::Clamped() const {
    AudioSpatial s = *this;
    s.Blend = Blend > 0.0f ? (Blend < 1.0f ? Blend : 1.0f) : 0.0f;
    s.MinDistance = AtLeast(MinDistance, Rolloff == AudioRolloffMode::Logarithmic ? 1e-3f : 0.0f);
    s.MaxDistance = AtLeast(MaxDistance, s.MinDistance);
    s.RolloffFactor = AtLeast(RolloffFactor, 0.0f);
    return s;
}

float DistanceFade(const AudioSpatial& spatial, float distance) {
    const AudioSpatial s = spatial.Clamped();
    const float d = std::clamp(AtLeast(distance, 0.0f), s.MinDistance, s.MaxDistance);
    if (s.Rolloff == AudioRolloffMode::Logarithmic)
        return s.MinDistance / (s.MinDistance + s.RolloffFactor * (d - s.MinDistance));
    // With no room between the distances the division below would be by zero, so the fade becomes
    // a step: with both at 10, a distance of 10 gives 1 and 10.5 gives 0.
    if (s.MaxDistance <= s.MinDistance) return distance <= s.MinDistance ? 1.0f : 0.0f;
    return AtLeast(1.0f - s.RolloffFactor * (d - s.MinDistance) / (s.MaxDistance - s.MinDistance), 0.0f);
}

float DistanceGain(const AudioSpatial& spatial, float distance) {
    const AudioSpatial s = spatial.Clamped();
    if (s.Blend <= 0.0f) return 1.0f;
    return 1.0f + (DistanceFade(s, distance) - 1.0f) * s.Blend;
}

}  // namespace platform
