#pragma once
// The authored half of a particle effect: how many particles appear when, where and how they start, and how
// they change over their life. A plain value, so a template's settings copy onto a new effect as they stand.

#include <cstdint>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector3.h"

namespace platform {

// What one effect may ask for; `tesmora check` refuses more, and a run clamps to it with one warning. A live
// particle takes about 70 bytes, so the cap holds one effect under 7 MB; shipped effects keep up to 1000 alive
// and burst at most a few dozen.
struct ParticleLimits {
    static constexpr int MaxParticles = 100000;       ///< for MaxParticles and each burst's Count
    static constexpr float MaxRateOverTime = 100000;  ///< particles / s: the whole cap in one second
};

struct ParticleBurst {
    float Time = 0.0f;   ///< s into each cycle at which the burst fires
    int Count = 10;      ///< particles emitted at once

    bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShape {
    Sphere,  ///< from anywhere inside a sphere of Radius, moving outwards
    Box,     ///< from anywhere inside a box of BoxSize, moving along the object's forward
    Cone,    ///< from a disc of Radius facing forward, moving out within Angle of the forward axis
};

struct ParticleSystemSettings {
    float Duration = 5.0f;                     ///< s of one emission cycle (must be > 0)
    bool Looping = true;                       ///< start a new cycle after Duration; else stop emitting
    bool PlayOnAwake = true;                   ///< starts playing as soon as the object is enabled
    int MaxParticles = 1000;                   ///< emission stops while this many are alive
    float StartLifetime = 5.0f;                ///< s each particle lives
    float StartSpeed = 5.0f;                   ///< world units / s at emission, along the shape's direction
    float StartSize = 1.0f;                    ///< world units, the side of the particle's quad
    Color StartColor = Color::White();         ///< colour at emission
    float GravityModifier = 0.0f;              ///< multiple of 9.81 m/s² pulling particles down
    bool SimulateInWorldSpace = false;         ///< particles stay where emitted when the object moves; else follow it
    bool UseUnscaledTime = false;              ///< simulate on real time (runs while the game is paused)
    uint32_t RandomSeed = 0;                   ///< 0: a seed from the global generator when first played

    float RateOverTime = 10.0f;                ///< particles / s during a cycle
    std::vector<ParticleBurst> Bursts;         ///< extra particles at set times of each cycle

    ParticleShape Shape = ParticleShape::Cone; ///< where particles start and which way they go
    float Radius = 1.0f;                       ///< world units, of the sphere or of the cone's base disc
    float Angle = 25.0f;                       ///< degrees between the cone's axis and its side (0..90)
    Vector3 BoxSize = Vector3::One();          ///< world units, of the box shape

    bool SizeOverLifetimeEnabled = false;      ///< scale the start size by SizeOverLifetime
    AnimationCurve SizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);  ///< factor over age / lifetime (0..1)
    bool ColorOverLifetimeEnabled = false;     ///< multiply the start colour by ColorOverLifetime
    Gradient ColorOverLifetime;                ///< factor over age / lifetime (0..1)
};

}  // namespace platform
