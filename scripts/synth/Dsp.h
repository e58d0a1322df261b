#pragma once
// The synthesizer's building blocks, all computed sample by sample at 48 kHz: a seeded noise source, oscillators
// (saw and square band-limited with polyBLEP), envelopes, one-pole and state-variable filters, a feedback echo and a
// small stereo reverb, and the soft limiter every render ends with. Nothing here reads a clock or an outside random
// source, so a render is the same bytes every time.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int Rate = 48000;
constexpr double Pi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t Frames(double seconds) { return static_cast<size_t>(std::lround(seconds * Rate)); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
// An exponential glide from a to b (both > 0) over t in 0..1: pitch sweeps sound even on this curve.
inline double Glide(double a, double b, double t) { return a * std::pow(b / a, Clamp01(t)); }

// xorshift64*: small, fast and the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    int Below(int n) { return static_cast<int>(Uniform() * n); }

private:
    uint64_t _state;
};

// The polyBLEP residual that rounds off a saw's or square's jump so it does not alias.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One oscillator; each call advances its phase by one sample at the given frequency.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : _phase(phase) {}
    double Sine(double hz) { return std::sin(2.0 * Pi * Step(hz)); }
    double Saw(double hz) {
        double dt = hz / Rate;
        double t = Step(hz);
        return 2.0 * t - 1.0 - PolyBlep(t, dt);
    }
    double Square(double hz, double width = 0.5) {
        double dt = hz / Rate;
        double t = Step(hz);
        double v = t < width ? 1.0 : -1.0;
        v += PolyBlep(t, dt);
        double u = t + (1.0 - width);
        u -= std::floor(u);
        return v - PolyBlep(u, dt);
    }
    // A naive triangle: its harmonics fall by 1/n², so aliasing stays far below hearing at our pitches.
    double Triangle(double hz) {
        double t = Step(hz);
        return 1.0 - 4.0 * std::abs(t - 0.5);
    }
    double Phase() const { return _phase; }

private:
    double Step(double hz) {
        double t = _phase;
        _phase += hz / Rate;
        _phase -= std::floor(_phase);
        return t;
    }
    double _phase;
};

// Envelopes as functions of time, so a voice needs no state to know its level.
inline double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return std::sin(0.5 * Pi * t / attack);
    return std::exp(-(t - attack) / tau);
}
// Attack (a rising quarter sine), decay to the sustain level, and after `held` seconds an exponential release.
inline double Adsr(double t, double attack, double decay, double sustain, double release, double held) {
    auto before = [&](double u) {
        if (u < attack) return std::sin(0.5 * Pi * u / attack);
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0.0) return 0.0;
    if (t < held) return before(t);
    return before(held) * std::exp(-(t - held) / release);
}
// 0 at both ends, 1 in the middle: the shape of a whoosh or a swell.
inline double Bell(double t, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    double s = std::sin(Pi * t / length);
    return s * s;
}

class OnePole {
public:
    double LowPass(double x, double hz) {
        double a = 1.0 - std::exp(-2.0 * Pi * std::min(hz, 0.45 * Rate) / Rate);
        _z += a * (x - _z);
        return _z;
    }
    double HighPass(double x, double hz) { return x - LowPass(x, hz); }

private:
    double _z = 0.0;
};

// The trapezoidal state-variable filter: stable when its cutoff moves every sample, which our sweeps need.
class Svf {
public:
    struct Out {
        double Low, Band, High;
    };
    Out Run(double x, double hz, double q) {
        double g = std::tan(Pi * std::clamp(hz, 10.0, 0.45 * Rate) / Rate);
        double k = 1.0 / std::max(q, 0.1);
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - _ic2;
        double v1 = a1 * _ic1 + a2 * v3;
        double v2 = _ic2 + a2 * _ic1 + a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    double Low(double x, double hz, double q = 0.707) { return Run(x, hz, q).Low; }
    double Band(double x, double hz, double q = 1.0) { return Run(x, hz, q).Band; }
    double High(double x, double hz, double q = 0.707) { return Run(x, hz, q).High; }

private:
    double _ic1 = 0.0, _ic2 = 0.0;
};

// A delay line with a damped feedback path: an echo, or a comb in the reverb.
class DelayLine {
public:
    explicit DelayLine(size_t length) : _line(std::max<size_t>(length, 1), 0.0f) {}
    double Read() const { return _line[_at]; }
    void Write(double x) {
        _line[_at] = static_cast<float>(x);
        _at = (_at + 1) % _line.size();
    }

private:
    std::vector<float> _line;
    size_t _at = 0;
};

class Echo {
public:
    Echo(double seconds, double feedback, double damping) : _line(Frames(seconds)), _feedback(feedback), _damp(damping) {}
    // Returns only the echoes; the caller mixes them with the dry sound.
    double Run(double x) {
        double out = _line.Read();
        _lowpassed += _damp * (out - _lowpassed);
        _line.Write(x + _lowpassed * _feedback);
        return out;
    }

private:
    DelayLine _line;
    double _feedback, _damp, _lowpassed = 0.0;
};

// A Schroeder reverb (eight damped combs in parallel, four allpasses in series per side), the right side's lines a
// little longer than the left's so the two decorrelate into width.
class Reverb {
public:
    Reverb(double room, double damping) : _room(room), _damping(damping) {
        constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<int, 4> allpasses{556, 441, 341, 225};
        constexpr double scale = Rate / 44100.0;
        for (int side = 0; side < 2; ++side) {
            for (int c : combs) _sides[side].Combs.emplace_back(static_cast<size_t>((c + side * 23) * scale));
            for (int a : allpasses) _sides[side].Allpasses.emplace_back(static_cast<size_t>((a + side * 23) * scale));
            _sides[side].Damped.assign(combs.size(), 0.0);
        }
    }
    // Mono in, the wet left and right out.
    void Run(double x, double& left, double& right) {
        left = _sides[0].Run(x * 0.05, _room, _damping);
        right = _sides[1].Run(x * 0.05, _room, _damping);
    }

private:
    struct Side {
        std::vector<DelayLine> Combs, Allpasses;
        std::vector<double> Damped;
        double Run(double x, double room, double damping) {
            double sum = 0.0;
            for (size_t i = 0; i < Combs.size(); ++i) {
                double out = Combs[i].Read();
                Damped[i] = out * (1.0 - damping) + Damped[i] * damping;
                Combs[i].Write(x + Damped[i] * room);
                sum += out;
            }
            for (auto& line : Allpasses) {
                double delayed = line.Read();
                line.Write(sum + delayed * 0.5);
                sum = delayed - sum;
            }
            return sum;
        }
    };
    std::array<Side, 2> _sides;
    double _room, _damping;
};

// Unity below the knee, then a tanh shoulder that never passes 1: peaks round off instead of clipping.
inline double SoftLimit(double x, double knee = 0.8) {
    double a = std::abs(x);
    if (a <= knee) return x;
    double over = (a - knee) / (1.0 - knee);
    double y = knee + (1.0 - knee) * std::tanh(over);
    return x < 0.0 ? -y : y;
}

}  // namespace synth
