#pragma once
// Tones that are pure functions of the time since the note began, shared by the effects and the music: a marimba
// bar, a struck bell (two-operator FM), a kick's falling sine. Being stateless, a note can be rendered anywhere in a
// loop, even across its end.

#include "scripts/synth/Dsp.h"

namespace synth {

// A bar: the fundamental rings, the 4th and 10th partials (a tuned bar's overtones) die fast, with a felt-mallet knock.
inline double Marimba(double t, double hz, double ring = 0.55) {
    if (t < 0.0) return 0.0;
    double w = 2.0 * Pi * hz * t;
    double attack = std::min(1.0, t / 0.002);
    return attack * (std::sin(w) * Decay(t, ring) + 0.28 * std::sin(3.93 * w) * Decay(t, ring * 0.16) +
                     0.07 * std::sin(9.8 * w) * Decay(t, ring * 0.04));
}

// A bell: a carrier with a modulator at 3.5 times its pitch whose depth dies away, so the strike is bright and the
// ring pure.
inline double FmBell(double t, double hz, double tau, double brightness = 1.0) {
    if (t < 0.0) return 0.0;
    double index = brightness * (0.4 + 2.2 * Decay(t, tau * 0.25));
    double w = 2.0 * Pi * hz * t;
    double attack = std::min(1.0, t / 0.0015);
    return attack * Decay(t, tau) * std::sin(w + index * std::sin(3.5 * w));
}

// A soft tine: sine plus a faint octave, both decaying, for chimes and UI blips.
inline double Tine(double t, double hz, double tau) {
    if (t < 0.0) return 0.0;
    double w = 2.0 * Pi * hz * t;
    double attack = std::min(1.0, t / 0.003);
    return attack * (std::sin(w) * Decay(t, tau) + 0.25 * std::sin(2.0 * w) * Decay(t, tau * 0.4));
}

// A sine whose pitch falls from `from` to `to` Hz with time constant `fall` (phase integrated in closed form).
inline double FallingSine(double t, double from, double to, double fall) {
    if (t < 0.0) return 0.0;
    double phase = to * t + (from - to) * fall * (1.0 - std::exp(-t / fall));
    return std::sin(2.0 * Pi * phase);
}

inline double Kick(double t, double punch = 1.0) {
    if (t < 0.0) return 0.0;
    double body = FallingSine(t, 150.0 * punch, 46.0, 0.035) * AttackDecay(t, 0.002, 0.18);
    return body;
}

}  // namespace synth
