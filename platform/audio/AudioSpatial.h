#pragma once
// Where a voice sits in the world and how it gets quieter with distance from the listener. The device does the
// fading and panning; DistanceGain is the one formula both the null backend and a device that cannot blend use,
// so a headless run hears the same levels as a played one.

#include "platform/math/Vector3.h"

namespace platform {

// How a spatial source gets quieter with distance from the listener.
enum class AudioRolloffMode {
    Logarithmic,   // inverse distance: MinDistance / (MinDistance + factor x (d - MinDistance)), held beyond MaxDistance
    Linear,        // full gain up to MinDistance, falling straight to silence at MaxDistance (factor 1)
};

struct AudioSpatial {
    float Blend = 0.0f;                                   ///< 0 = flat (no pan, no fade), 1 = fully positioned
    AudioRolloffMode Rolloff = AudioRolloffMode::Logarithmic;
    float MinDistance = 1.0f;                             ///< units; full gain this close
    float MaxDistance = 500.0f;                           ///< units; the fade stops here (linear: silent)
    float RolloffFactor = 1.0f;                           ///< steepness of the fade; 0 never fades

    // The same values with the limits the formula needs: blend in [0, 1], a logarithmic MinDistance of at least
    // 1 mm (1 / 0 would be a blast, not a fade), MaxDistance at least MinDistance, a factor of 0 or more.
    AudioSpatial Clamped() const;
    bool operator==(const AudioSpatial&) const = default;
};

// The fade alone (blend 1) at `distance` units.
float DistanceFade(const AudioSpatial& spatial, float distance);
// The gain distance adds to a voice: 1 for a flat voice, the fade for a positioned one, linear in between.
float DistanceGain(const AudioSpatial& spatial, float distance);

// The ears: where they are and which way they face (unit vectors; Forward and Up at right angles).
struct AudioListenerPose {
    Vector3 Position;
    Vector3 Forward = Vector3::Forward();
    Vector3 Up = Vector3::Up();
    bool operator==(const AudioListenerPose&) const = default;
};

}  // namespace platform
