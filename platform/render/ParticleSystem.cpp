/*
 * Runs a particle effect step by step: Update passes the frame time to Simulate, which ages and
 * removes particles first and then emits new ones by bursts and rate. Emission walks a cycle clock
 * that either wraps or ends, and each new particle goes through EmitOne, which respects the cap.
 * Playing and emitting are separate flags, so a one-shot effect can finish emitting while its last
 * particles live on. Play, Stop and Clear apply the same action to this system alone or to those
 * found in its hierarchy.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr float Gravity = 9.81f;
// Counts are taken from the cycle time, which sums float frame steps: 60 steps of 1/60 s may land a hair
// below 1 s. The slack keeps "10 per second for 1 s" at 10 particles, not 9.
constexpr double CountSlack = 1e-4;
constexpr double TimeSlack = 1e-6;
// A frame never runs more emission cycles than this (a tiny duration with a huge step would spin).
constexpr int MaxCyclesPerStep = 1000;

// Gathers the systems into a list before acting on the first of them.
template <class F> void ForSystems(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    std::vector<ParticleSystem*> systems;
    self.GetGameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* s : systems) f(*s);
}
}  // namespace

// Zero, negative, NaN and infinite durations all become 1 s, so the emission loop has a positive,
// finite cycle to walk.
float ParticleSystem::CycleDuration() const {
    return Settings.Duration > 0.0f && std::isfinite(Settings.Duration) ? Settings.Duration : 1.0f;
}

// Seeds once per system, so replaying continues the random sequence instead of restarting it, and
// a RandomSeed changed afterwards has no effect. A seed of 0 draws one from the global generator.
void ParticleSystem::SeedIfNeeded() {
    if (_seeded) return;
    _random.Seed(Settings.RandomSeed != 0 ? Settings.RandomSeed : Random::Global().NextUInt());
    _seeded = true;
}

// The outer max matters when the cap is lowered during play: with 100 alive and a cap of 50 the
// room is 0, not -50.
int ParticleSystem::Room() const {
    const int cap = std::clamp(Settings.MaxParticles, 0, ParticleLimits::MaxParticles);
    return std::max(cap - static_cast<int>(_particles.size()), 0);
}

// Only reports; Room does the capping. The flag is set only once something was over a limit, so
// settings raised later are still caught at the next start.
void ParticleSystem::WarnBeyondLimits() {
    if (_warnedLimits) return;
    std::string over;
    auto note = [&](const std::string& what, double value, double limit) {
        if (value <= limit) return;
        char text[64];
        std::snprintf(text, sizeof text, " %.9g (at most %.9g)", value, limit);
        over += (over.empty() ? "" : ", ") + what + text;
    };
    note("MaxParticles", Settings.MaxParticles, ParticleLimits::MaxParticles);
    note("RateOverTime", Settings.RateOverTime, ParticleLimits::MaxRateOverTime);
    for (size_t i = 0; i < Settings.Bursts.size(); ++i)
        note("Bursts[" + std::to_string(i) + "].Count", Settings.Bursts[i].Count, ParticleLimits::MaxParticles);
    if (over.empty()) return;
    Log::Warning("ParticleSystem on \"" + GetGameObject().Name() + "\": " + over + "; keeping at most " +
                 std::to_string(ParticleLimits::MaxParticles) + " particles alive");
    _warnedLimits = true;
}

void ParticleSystem::PlaySelf() {
    // A one-shot system that has stopped emitting but still has live particles passes this check
    // and starts a fresh cycle, keeping those particles.
    if (_playing && _emitting) return;
    WarnBeyondLimits();
    // Written as a negation so that NaN also gets the warning.
    if (!(Settings.Duration > 0.0f) && !_warnedDuration) {
        Log::Warning("ParticleSystem on \"" + GetGameObject().Name() + "\": Duration " +
                     std::to_string(Settings.Duration) + " is not positive; using 1 s");
        _warnedDuration = true;
    }
    SeedIfNeeded();
    _playing = true;
    _emitting = true;
    _everPlayed = true;
    _time = 0.0;
    _rateEmitted = 0.0;
    _burstFired.assign(Settings.Bursts.size(), false);
    ReserveRoom();
}

void ParticleSystem::ReserveRoom() {
    // Room for every particle the effect may keep alive, taken once, so a steady frame never grows the list. A
    // huge cap takes its room as the particles come instead of holding megabytes for an effect that never fills.
    const int cap = std::clamp(Settings.MaxParticles, 0, ParticleLimits::MaxParticles);
    _particles.reserve(static_cast<size_t>(std::min(cap, MaxReservedParticles)));
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// Playing ends at once even if particles remain; Simulate goes on ageing them, and IsAlive stays
// true until they are gone.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(*this, withChildren, [clear](ParticleSystem& s) {
        s._emitting = false;
        s._playing = false;
        if (clear) s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty()) return true;
    if (!withChildren) return false;
    std::vector<ParticleSystem*> systems;
    GetGameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* s : systems)
        if (s != this && (s->_emitting || !s->_particles.empty())) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // Emit may be called on a system that was never played, so seeding cannot be left to PlaySelf.
    SeedIfNeeded();
    // Past the cap nothing is emitted, so the loop stops there rather than counting out a huge request.
    const int n = std::min(count, Room());
    for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (Room() == 0) return;
    // Zero, negative or NaN lifetimes emit nothing, which also keeps the division by lifetime in
    // AgeParticles valid.
    if (!(Settings.StartLifetime > 0.0f)) return;
    Vector3 local, dir;
    switch (Settings.Shape) {
        case ParticleShape::Sphere:
            local = _random.InsideUnitSphere() * Settings.Radius;
            dir = local.Normalized();
            // A point at the exact centre, as with a zero radius, has no outward direction, so a
            // random one is used.
            if (dir == Vector3::Zero()) dir = _random.OnUnitSphere();
            break;
        case ParticleShape::Box:
            local = {(_random.Value() - 0.5f) * Settings.BoxSize.x, (_random.Value() - 0.5f) * Settings.BoxSize.y,
                     (_random.Value() - 0.5f) * Settings.BoxSize.z};
            dir = Vector3::Forward();
            break;
        // At 45 degrees the spread is 1: a point on the rim leans 45 degrees, one halfway out
        // about 27, and the centre goes straight along +Z. The clamp to 89 stops the tangent from
        // growing without bound near 90.
        case ParticleShape::Cone: {
            Vector2 c = _random.InsideUnitCircle();
            local = {c.x * Settings.Radius, c.y * Settings.Radius, 0.0f};
            // Points further out on the base disc lean further out, up to the cone's side.
            float spread = std::tan(Mathf::Clamp(Settings.Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vector3{c.x * spread, c.y * spread, 1.0f}.Normalized();
            break;
        }
    }
    Particle p;
    // In world space the transform is applied once, here, so moving the object later leaves
    // emitted particles where they are.
    if (Settings.SimulateInWorldSpace) {
        const Transform& t = GetTransform();
        p.Position = t.TransformPoint(local);
        p.Velocity = t.TransformDirection(dir) * Settings.StartSpeed;
    } else {
        p.Position = local;
        p.Velocity = dir * Settings.StartSpeed;
    }
    p.Lifetime = Settings.StartLifetime;
    // Size and tint are evaluated at age 0 because a new particle can be drawn before AgeParticles
    // first touches it.
    p.Size = Settings.StartSize * (Settings.SizeOverLifetimeEnabled ? Settings.SizeOverLifetime.Evaluate(0.0f) : 1.0f);
    p.Tint = Settings.StartColor *
             (Settings.ColorOverLifetimeEnabled ? Settings.ColorOverLifetime.Evaluate(0.0f) : Color::White());
    _particles.push_back(p);
}

void ParticleSystem::AgeParticles(float dt) {
    Vector3 pull = Vector3::Down() * (Gravity * Settings.GravityModifier);
    // Local particles need gravity turned into the object's frame, so that they still fall towards
    // world down when the object is rotated.
    if (!Settings.SimulateInWorldSpace && Settings.GravityModifier != 0.0f)
        pull = GetTransform().InverseTransformDirection(pull);
    // Survivors are moved forward in place, keeping their order. The write index never passes the
    // read index, so no unread particle is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) continue;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with modifier 1 and dt 0.1, velocity becomes -0.981 and the particle drops 0.0981.
        p.Velocity += pull * dt;
        p.Position += p.Velocity * dt;
        float t = p.Age / p.Lifetime;
        // Computed from the start value each time, not from the previous size, so the curve does
        // not compound and a changed StartSize reaches live particles too.
        p.Size = Settings.StartSize * (Settings.SizeOverLifetimeEnabled ? Settings.SizeOverLifetime.Evaluate(t) : 1.0f);
        p.Tint = Settings.StartColor *
                 (Settings.ColorOverLifetimeEnabled ? Settings.ColorOverLifetime.Evaluate(t) : Color::White());
        _particles[kept++] = p;
    }
    _particles.resize(kept);
}

// One step may cross cycle ends. With duration 1, rate 10, time 0.9 and dt 0.3, the first pass
// runs 0.1 s and emits the 10th particle; if looping, the second runs the other 0.2 s and emits 2
// more.
void ParticleSystem::RunEmission(float dt) {
    const double duration = CycleDuration();
    const double rate = Settings.RateOverTime > 0.0f ? Settings.RateOverTime : 0.0;
    // Keeps the flags in step with a burst list edited during play, so the indexing below stays in
    // range.
    if (_burstFired.size() != Settings.Bursts.size()) _burstFired.assign(Settings.Bursts.size(), false);
    double remaining = dt;
    for (int cycle = 0; cycle < MaxCyclesPerStep && _emitting; ++cycle) {
        double step = std::min(remaining, duration - _time);
        // The step is negative if Duration was shortened below the current time; zero makes the
        // cycle end right away.
        if (step < 0.0) step = 0.0;
        double now = _time + step;
        for (size_t i = 0; i < Settings.Bursts.size(); ++i)
            if (!_burstFired[i] && Settings.Bursts[i].Time <= now + TimeSlack) {
                _burstFired[i] = true;
                Emit(Settings.Bursts[i].Count);
            }
        // Counted in double: a rate of 3e38 has no integer. What finds no room is dropped, not queued.
        const double target = std::floor(rate * now + CountSlack);
        if (target > _rateEmitted) {
            Emit(static_cast<int>(std::min(target - _rateEmitted, static_cast<double>(Room()))));
            // Records the full target even if the cap cut the emission: with 10 due and room for
            // 4, the other 6 do not come later when room frees up.
            _rateEmitted = target;
        }
        _time = now;
        remaining -= step;
        // The slack lets a cycle whose summed steps land just short of the duration still count as
        // complete.
        if (_time < duration - TimeSlack) break;
        if (Settings.Looping) {
            _time = 0.0;
            _rateEmitted = 0.0;
            std::fill(_burstFired.begin(), _burstFired.end(), false);
            // With no time left, the new cycle's bursts at time 0 wait for the next step.
            if (remaining <= TimeSlack) break;
        } else {
            // Also ends the loop through its condition; the rest of the step emits nothing.
            _emitting = false;
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Does nothing for a zero, negative or NaN step, so a paused frame neither ages nor emits.
    if (!(dt > 0.0f)) return;
    // Ageing comes first so that particles dying in this step free room for new ones, and new ones
    // are not aged in the step that creates them.
    AgeParticles(dt);
    if (_emitting) RunEmission(dt);
    // A one-shot system stays "playing" while its last particles live out.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return Settings.SimulateInWorldSpace ? p.Position : GetTransform().TransformPoint(p.Position);
}

void ParticleSystem::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSystem<RenderWorld>().Add(*this);
    ReserveRoom();
    // A system disabled while playing keeps its clock and particles and resumes here; one that was
    // stopped or had finished starts again.
    if (Settings.PlayOnAwake && !_playing) PlaySelf();
}

void ParticleSystem::Update() {
    Simulate(Settings.UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    // The played flag protects a system still waiting for its first Play, which has no particles
    // and would otherwise be destroyed at once. Live child systems also delay the removal.
    if (DestroyWhenFinished && _everPlayed && !IsAlive(true)) GameObject::Destroy(GetGameObject());
}

void ParticleSystem::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* w = e->FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace platform
