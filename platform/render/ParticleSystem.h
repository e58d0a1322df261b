#pragma once
// A particle effect: emits particles by rate and bursts over repeating cycles, moves and ages them every frame
// (after the game's own updates) and hands the live ones to the draw list. Deterministic: the same seed and the
// same frames give the same particles. With DestroyWhenFinished it removes its object once it stopped and its
// last particle died, which is how one-shot effects clean up after themselves.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/render/ParticleSystemSettings.h"

namespace platform {

struct Particle {
    Vector3 Position;        // world space, or local to the system's object (see SimulateInWorldSpace)
    Vector3 Velocity;        // same space as Position, units / s
    float Age = 0.0f;        // s since emission
    float Lifetime = 1.0f;   // s
    float Size = 1.0f;       // current side length
    Color Tint;              // current colour
};

class ParticleSystem : public Component {
public:
    // The most particles whose room is taken up front (when enabled or played); beyond it the list grows as needed.
    static constexpr int MaxReservedParticles = 4096;
    // After ordinary components (default 0), so effects started in Update emit in the same frame.
    static constexpr int UpdateOrder = 30000;

    ParticleSystemSettings Settings;     ///< authored behaviour (copied as a whole from templates)
    bool DestroyWhenFinished = false;    ///< destroy the object once stopped with no particle left

    int ExecutionOrder() const override { return UpdateOrder; }

    // Starts a new cycle (a system already playing goes on untouched). With children, child systems too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, outside the rate and bursts.
    void Emit(int count);

    // Played and not stopped; a finished one-shot system counts as playing until its last particle dies.
    bool IsPlaying() const { return _playing; }
    // New particles are still coming (within a cycle of a playing system).
    bool IsEmitting() const { return _emitting; }
    // Emitting or with live particles; with children, any child system counts too.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // s into the current cycle.
    float Time() const { return static_cast<float>(_time); }
    // The particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    // Advances by dt seconds as a frame does (tests and previews call it directly).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void ReserveRoom();
    void EmitOne();
    void AgeParticles(float dt);
    void RunEmission(float dt);
    void SeedIfNeeded();
    void WarnBeyondLimits();
    float CycleDuration() const;
    // Particles that may still be emitted before the (clamped) cap is reached.
    int Room() const;

    std::vector<Particle> _particles;
    std::vector<bool> _burstFired;
    Random _random;
    double _time = 0.0;          // s into the current cycle
    double _rateEmitted = 0.0;   // particles due by rate so far in the current cycle (emitted or dropped at the cap)
    bool _playing = false;
    bool _emitting = false;
    bool _seeded = false;
    bool _everPlayed = false;
    bool _warnedDuration = false;
    bool _warnedLimits = false;
};

}  // namespace platform
