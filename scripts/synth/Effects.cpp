// Every sound effect, each a short recipe: what makes the sound (noise, a falling sine, a bell), how it is shaped
// (filters, envelopes) and how loud it sits beside the others. Steps and UI ticks are quiet, events are louder.
// Each recipe has its own seed, so changing one never changes another.

#include "scripts/synth/Effects.h"

#include "scripts/synth/Voices.h"

namespace synth {

namespace {

const std::string Sfx = "Audio/Sfx/";

// Noise through a band-pass whose centre and width the caller moves: the stuff of steps, scrapes and whooshes.
struct FilteredNoise {
    Random Rng;
    Svf Filter;
    explicit FilteredNoise(uint64_t seed) : Rng(seed) {}
    double Band(double hz, double q) { return Filter.Band(Rng.Bipolar(), hz, q); }
    double Low(double hz) { return Filter.Low(Rng.Bipolar(), hz); }
    double High(double hz) { return Filter.High(Rng.Bipolar(), hz); }
};

// A soft step on stone: a dull heel thump, then the grit of the sole rolling off, a little room.
Sound Footstep() {
    FilteredNoise grit(11), scuff(12);
    Buffer dry = Render(0.22, [&](double t) {
        double heel = FallingSine(t, 180.0, 85.0, 0.02) * AttackDecay(t, 0.003, 0.03);
        double sole = grit.Band(1500.0, 0.9) * AttackDecay(t - 0.012, 0.004, 0.035) * 1.6;
        double roll = scuff.Band(3200.0, 1.4) * AttackDecay(t - 0.03, 0.02, 0.04) * 0.5;
        return 0.9 * heel + sole + roll;
    });
    return FinishEffect(Sfx + "Footstep.ogg", std::move(dry), -12.0, 0.08, 0.2);
}

// A heavy block dragged over a step: a grainy scrape whose grain comes in uneven bursts, ending in a knock.
Sound FootstepBlock() {
    FilteredNoise scrape(21), grain(22);
    Random bursts(23);
    double burst = 0.5;
    Buffer dry = Render(0.42, [&](double t) {
        if (static_cast<int>(t * Rate) % 240 == 0) burst = 0.4 + 0.6 * bursts.Uniform();
        double body = scrape.Band(Lerp(520.0, 380.0, t / 0.42), 1.6) * Bell(t, 0.34) * burst * 1.6;
        double rasp = grain.Band(2100.0, 2.0) * Bell(t, 0.34) * burst * burst * 0.5;
        double knock = FallingSine(t - 0.32, 140.0, 60.0, 0.03) * AttackDecay(t - 0.32, 0.002, 0.05);
        return body + rasp + 0.8 * knock;
    });
    return FinishEffect(Sfx + "FootstepBlock.ogg", std::move(dry), -9.0, 0.1, 0.3);
}

// The character landing: a low thump with the dust of the soles, softer than a block.
Sound Land() {
    FilteredNoise dust(31);
    Buffer dry = Render(0.4, [&](double t) {
        double thump = FallingSine(t, 160.0, 52.0, 0.03) * AttackDecay(t, 0.002, 0.09);
        double scuff = dust.Low(Lerp(2400.0, 600.0, Clamp01(t / 0.15))) * AttackDecay(t, 0.004, 0.05);
        double knock = FallingSine(t, 420.0, 260.0, 0.02) * AttackDecay(t, 0.001, 0.025);  // heard on small speakers
        return thump + 1.1 * scuff + 0.45 * knock;
    });
    return FinishEffect(Sfx + "Land.ogg", std::move(dry), -6.0, 0.1, 0.3);
}

// A stone block landing: a deeper, longer thud, a crack of the edge meeting the floor and two small rattles.
Sound BlockLand() {
    FilteredNoise crack(41), rubble(42);
    Buffer dry = Render(0.9, [&](double t) {
        double thud = FallingSine(t, 110.0, 38.0, 0.05) * AttackDecay(t, 0.002, 0.2);
        double edge = crack.Band(900.0, 0.8) * AttackDecay(t, 0.001, 0.03);
        double rattle = rubble.Band(1800.0, 2.5) *
                        (AttackDecay(t - 0.09, 0.002, 0.02) + 0.6 * AttackDecay(t - 0.17, 0.002, 0.018)) * 1.5;
        double knock = FallingSine(t, 300.0, 170.0, 0.03) * AttackDecay(t, 0.001, 0.045);
        return 1.1 * thud + 0.7 * edge + rattle + 0.5 * knock;
    });
    return FinishEffect(Sfx + "BlockLand.ogg", std::move(dry), -3.0, 0.14, 0.45);
}

// Taking damage: a short buzzy drop in pitch with a crunch, unmistakable but not harsh.
Sound Hit() {
    Oscillator buzz;
    Svf tone;
    FilteredNoise crunch(51);
    Buffer dry = Render(0.32, [&](double t) {
        double hz = Glide(520.0, 170.0, t / 0.22);
        double body = tone.Low(buzz.Square(hz, 0.35), Lerp(3500.0, 900.0, Clamp01(t / 0.25)), 1.2);
        double grit = crunch.Band(1200.0, 0.7) * AttackDecay(t, 0.001, 0.04);
        return body * AttackDecay(t, 0.004, 0.1) * 0.8 + 0.8 * grit;
    });
    return FinishEffect(Sfx + "Hit.ogg", std::move(dry), -4.0, 0.1, 0.3);
}

// Death: three falling notes of a minor chord, wobbling as they sink, and the filter closing over them.
Sound Death() {
    std::array<Oscillator, 3> osc;
    Svf filter;
    constexpr std::array<double, 3> notes{67.0, 63.0, 58.0};  // G, E flat, B flat
    Buffer dry = Render(1.5, [&](double t) {
        double sum = 0.0;
        for (size_t n = 0; n < notes.size(); ++n) {
            double start = 0.17 * static_cast<double>(n);
            double u = t - start;
            if (u < 0.0) continue;
            double wobble = 1.0 + 0.012 * std::sin(2.0 * Pi * 6.0 * u);
            double hz = NoteHz(notes[n]) * wobble * Glide(1.0, n == 2 ? 0.8 : 0.97, u / 0.8);
            double level = n == 2 ? AttackDecay(u, 0.01, 0.4) : Adsr(u, 0.01, 0.1, 0.5, 0.06, 0.16);
            sum += osc[n].Saw(hz) * level;
        }
        return filter.Low(sum, Glide(3200.0, 350.0, t / 1.3), 1.1) * 0.7;
    });
    return FinishEffect(Sfx + "Death.ogg", std::move(dry), -4.0, 0.22, 0.6);
}

// A sparkle: quick random high tines over a rising sweep, for the spawn and respawn.
double Sparkle(Random& rng, std::array<double, 12>& starts, std::array<double, 12>& pitches, double t, double from,
               double length) {
    if (starts[0] < 0.0) {
        for (size_t i = 0; i < starts.size(); ++i) {
            starts[i] = from + length * (static_cast<double>(i) + rng.Uniform()) / static_cast<double>(starts.size());
            pitches[i] = NoteHz(84.0 + 2.0 * rng.Below(8));
        }
    }
    double sum = 0.0;
    for (size_t i = 0; i < starts.size(); ++i) sum += Tine(t - starts[i], pitches[i], 0.08);
    return sum;
}

// Spawning: a rising shimmer (two detuned sines sweeping up an octave and a half) under a sparkle.
Sound Spawn() {
    Oscillator a, b;
    Random rng(71);
    std::array<double, 12> starts{-1.0}, pitches{};
    Buffer dry = Render(1.1, [&](double t) {
        double hz = Glide(220.0, 660.0, t / 0.7);
        double sweep = (a.Sine(hz) + 0.6 * b.Triangle(hz * 1.503)) * Bell(t, 0.9);
        return 0.45 * sweep + 0.35 * Sparkle(rng, starts, pitches, t, 0.15, 0.7);
    });
    return FinishEffect(Sfx + "Spawn.ogg", std::move(dry), -5.0, 0.25, 0.6);
}

// Respawning: like spawning, shorter, with a two-note call (a fifth up) on top.
Sound Respawn() {
    Oscillator a;
    Random rng(81);
    std::array<double, 12> starts{-1.0}, pitches{};
    Buffer dry = Render(0.9, [&](double t) {
        double sweep = a.Sine(Glide(330.0, 880.0, t / 0.45)) * Bell(t, 0.5) * 0.35;
        double call = Tine(t - 0.05, NoteHz(76.0), 0.25) + Tine(t - 0.18, NoteHz(83.0), 0.35);
        return sweep + 0.4 * call + 0.2 * Sparkle(rng, starts, pitches, t, 0.1, 0.5);
    });
    return FinishEffect(Sfx + "Respawn.ogg", std::move(dry), -5.0, 0.22, 0.55);
}

// Leaving a level: a major arpeggio on marimba climbing to the octave, and a bell on the top note.
Sound LevelExit() {
    constexpr std::array<double, 5> notes{72.0, 76.0, 79.0, 84.0, 88.0};
    Buffer dry = Render(1.7, [&](double t) {
        double sum = 0.0;
        for (size_t n = 0; n < notes.size(); ++n) sum += Marimba(t - 0.09 * static_cast<double>(n), NoteHz(notes[n]), 0.5);
        sum += 0.5 * FmBell(t - 0.36, NoteHz(88.0), 0.6, 0.6);
        return sum * 0.3;
    });
    return FinishEffect(Sfx + "LevelExit.ogg", std::move(dry), -3.0, 0.22, 0.6);
}

// Stepping into a level select area: two soft bell notes a fourth apart.
Sound LevelSelect() {
    Buffer dry = Render(1.0, [&](double t) {
        return 0.5 * FmBell(t, NoteHz(79.0), 0.35, 0.5) + 0.5 * FmBell(t - 0.11, NoteHz(84.0), 0.45, 0.5);
    });
    return FinishEffect(Sfx + "LevelSelect.ogg", std::move(dry), -6.0, 0.2, 0.55);
}

// A stone door sliding: a low rumble with a grinding edge, rising and falling with the motion, ending in a clunk
// (opening) or a heavy thud (closing).
Sound Door(const std::string& name, double slide, double hitDepth, uint64_t seed) {
    FilteredNoise rumble(seed), grind(seed + 1);
    Random jitter(seed + 2);
    double roughness = 0.7;
    OnePole smooth;
    Buffer dry = Render(slide + 0.5, [&](double t) {
        if (static_cast<int>(t * Rate) % 480 == 0) roughness = 0.5 + 0.5 * jitter.Uniform();
        double motion = Bell(t, slide) * smooth.LowPass(roughness, 30.0);
        double low = rumble.Low(170.0) * 3.0;
        double edge = grind.Band(Lerp(650.0, 480.0, Clamp01(t / slide)), 2.2) * 0.7;
        double stop = FallingSine(t - slide * 0.92, 120.0 / hitDepth, 45.0 / hitDepth, 0.04) *
                      AttackDecay(t - slide * 0.92, 0.002, 0.08 * hitDepth);
        return motion * (low + edge) + 0.9 * stop;
    });
    return FinishEffect(Sfx + name, std::move(dry), -4.0, 0.15, 0.5);
}

// A button: the press and the spring's return, two short knocks with a tiny high tick on the first.
Sound ButtonClick() {
    FilteredNoise tick(91);
    Buffer dry = Render(0.14, [&](double t) {
        double press = FallingSine(t, 420.0, 200.0, 0.01) * AttackDecay(t, 0.0005, 0.012);
        double snap = tick.High(3500.0) * AttackDecay(t, 0.0003, 0.003);
        double release = FallingSine(t - 0.055, 650.0, 320.0, 0.008) * AttackDecay(t - 0.055, 0.0005, 0.008);
        return press + 0.6 * snap + 0.5 * release;
    });
    return FinishEffect(Sfx + "ButtonClick.ogg", std::move(dry), -9.0, 0.06, 0.2);
}

// Picking up a key: a bright jingle of two bells a fifth apart, the second struck twice.
Sound KeyPickup() {
    Buffer dry = Render(0.9, [&](double t) {
        return 0.5 * FmBell(t, NoteHz(88.0), 0.3, 0.8) + 0.45 * FmBell(t - 0.07, NoteHz(95.0), 0.35, 0.8) +
               0.3 * FmBell(t - 0.14, NoteHz(95.0), 0.4, 0.5);
    });
    return FinishEffect(Sfx + "KeyPickup.ogg", std::move(dry), -5.0, 0.2, 0.5);
}

// A checkpoint: a warm chime, three bell notes of a major triad struck in turn and left to ring.
Sound Checkpoint() {
    constexpr std::array<double, 3> notes{79.0, 83.0, 86.0};  // G, B, D
    Buffer dry = Render(2.0, [&](double t) {
        double sum = 0.0;
        for (size_t n = 0; n < notes.size(); ++n)
            sum += FmBell(t - 0.08 * static_cast<double>(n), NoteHz(notes[n]), 0.6, 0.55);
        return sum * 0.35;
    });
    return FinishEffect(Sfx + "Checkpoint.ogg", std::move(dry), -4.0, 0.25, 0.65);
}

// Lava: a steam hiss that flares and fades, with the pops of bubbles bursting under it.
Sound LavaHiss() {
    FilteredNoise hiss(101), sizzle(102);
    Random pops(103);
    std::array<double, 9> popAt{}, popHz{};
    for (size_t i = 0; i < popAt.size(); ++i) {
        popAt[i] = 0.05 + 1.1 * pops.Uniform();
        popHz[i] = 180.0 + 260.0 * pops.Uniform();
    }
    Buffer dry = Render(1.5, [&](double t) {
        double steam = hiss.Band(Glide(2600.0, 4200.0, t / 1.2), 0.6) * AttackDecay(t, 0.04, 0.38);
        double crackle = sizzle.Band(1100.0, 1.5) * AttackDecay(t, 0.02, 0.5) * 0.6;
        double bubbles = 0.0;
        for (size_t i = 0; i < popAt.size(); ++i)
            bubbles += FallingSine(t - popAt[i], popHz[i] * 1.8, popHz[i], 0.01) * AttackDecay(t - popAt[i], 0.001, 0.025);
        return 0.6 * steam + 0.5 * crackle * Decay(t, 0.6) + 0.35 * bubbles;
    });
    return FinishEffect(Sfx + "LavaHiss.ogg", std::move(dry), -5.0, 0.1, 0.4);
}

// The block's scrape as a pushed block makes it: shared by the start, the loop and the stop.
struct Scrape {
    FilteredNoise Body, Rasp;
    explicit Scrape(uint64_t seed) : Body(seed), Rasp(seed + 1) {}
    double Run(double noiseBody, double noiseRasp, double grain) {
        return Body.Filter.Band(noiseBody, 430.0, 1.4) * grain * 1.5 +
               Rasp.Filter.Band(noiseRasp, 1900.0, 2.2) * grain * grain * 0.45;
    }
};

Sound PushStart() {
    Scrape scrape(111);
    Random rng(113);
    double grain = 0.6;
    OnePole smooth;
    Buffer dry = Render(0.4, [&](double t) {
        if (static_cast<int>(t * Rate) % 360 == 0) grain = 0.4 + 0.6 * rng.Uniform();
        double swell = Clamp01(t / 0.25) * (t < 0.3 ? 1.0 : Decay(t - 0.3, 0.03));
        double shove = FallingSine(t, 130.0, 70.0, 0.03) * AttackDecay(t, 0.003, 0.06);
        return swell * scrape.Run(rng.Bipolar(), rng.Bipolar(), smooth.LowPass(grain, 40.0)) + 0.6 * shove;
    });
    return FinishEffect(Sfx + "PushStart.ogg", std::move(dry), -9.0, 0.08, 0.3);
}

// One second of scraping that repeats: the noise and the grain are tables of one lap, read round.
Sound PushLoop() {
    const size_t frames = Frames(1.2);
    Random rng(121);
    Buffer body(frames), rasp(frames), grain(frames);
    for (size_t i = 0; i < frames; ++i) {
        body[i] = static_cast<float>(rng.Bipolar());
        rasp[i] = static_cast<float>(rng.Bipolar());
    }
    for (size_t i = 0; i < frames; i += 360) {
        float g = static_cast<float>(0.4 + 0.6 * rng.Uniform());
        for (size_t j = i; j < std::min(frames, i + 360); ++j) grain[j] = g;
    }
    Scrape scrape(0);
    OnePole smooth;
    return FinishLoop(
        Sfx + "PushLoop.ogg", frames,
        [&](size_t i) {
            // Two slow swells per lap, as the shoves of a push come and go.
            double swell = 0.8 + 0.2 * std::cos(2.0 * Pi * 2.0 * static_cast<double>(i) / static_cast<double>(frames));
            return swell * scrape.Run(body[i], rasp[i], smooth.LowPass(grain[i], 40.0));
        },
        -10.0);
}

Sound PushStop() {
    Scrape scrape(131);
    Random rng(133);
    double grain = 0.6;
    OnePole smooth;
    Buffer dry = Render(0.4, [&](double t) {
        if (static_cast<int>(t * Rate) % 360 == 0) grain = 0.4 + 0.6 * rng.Uniform();
        double fade = Decay(t, 0.08);
        double settle = FallingSine(t - 0.1, 120.0, 55.0, 0.03) * AttackDecay(t - 0.1, 0.002, 0.06);
        return fade * scrape.Run(rng.Bipolar(), rng.Bipolar(), smooth.LowPass(grain, 40.0)) + 0.7 * settle;
    });
    return FinishEffect(Sfx + "PushStop.ogg", std::move(dry), -9.0, 0.08, 0.3);
}

// A saw summed from its first `count` partials, phase-exact at any t (the k-th partial offset by k * `skew`): a
// loop built of these closes on itself when every pitch makes whole cycles in it.
double SawPartials(double hz, double t, int count, double skew) {
    double x = 0.0;
    for (int k = 1; k <= count; ++k) x += std::sin(2.0 * Pi * hz * k * t + k * skew) / k;
    return x;
}

// The gravity ability: a hollow hum built of a fifth and an octave, its filter breathing.
double GravityHum(double hz, Oscillator& a, Oscillator& b, Oscillator& c, Svf& filter, double cutoff) {
    double x = a.Saw(hz) * 0.5 + b.Triangle(hz * 1.5) * 0.6 + c.Sine(hz * 2.0) * 0.4;
    return filter.Low(x, cutoff, 2.0);
}

Sound GravityStart() {
    Oscillator a, b, c;
    Svf filter;
    Buffer dry = Render(0.7, [&](double t) {
        double hz = Glide(70.0, 110.0, t / 0.5);
        return GravityHum(hz, a, b, c, filter, Glide(300.0, 1400.0, t / 0.5)) * AttackDecay(t, 0.25, 0.25);
    });
    return FinishEffect(Sfx + "GravityStart.ogg", std::move(dry), -7.0, 0.2, 0.5);
}

// Two seconds of the hum at 110 Hz: 220 whole cycles, so the lap closes on itself; the filter breathes twice.
Sound GravityLoop() {
    Svf filter;
    return FinishLoop(
        Sfx + "GravityLoop.ogg", Frames(2.0),
        [&](size_t i) {
            double t = static_cast<double>(i) / Rate;
            double w = 2.0 * Pi * 110.0 * t;
            double x = 0.5 * SawPartials(110.0, t, 12, 0.0) + 0.6 * (2.0 / Pi) * std::asin(std::sin(1.5 * w)) +
                       0.4 * std::sin(2.0 * w);
            double breath = 900.0 + 450.0 * std::sin(2.0 * Pi * 1.0 * t);
            double tremolo = 0.85 + 0.15 * std::sin(2.0 * Pi * 4.0 * t);
            return filter.Low(x, breath, 2.0) * tremolo;
        },
        -10.0);
}

Sound GravityStop() {
    Oscillator a, b, c;
    Svf filter;
    Buffer dry = Render(0.7, [&](double t) {
        double hz = Glide(110.0, 60.0, t / 0.5);
        return GravityHum(hz, a, b, c, filter, Glide(1300.0, 250.0, t / 0.5)) * Decay(t, 0.18);
    });
    return FinishEffect(Sfx + "GravityStop.ogg", std::move(dry), -7.0, 0.2, 0.5);
}

// The camera turning: a soft whoosh, noise through a band-pass that sweeps up and back as it swells.
Sound CameraTurn() {
    FilteredNoise air(141), air2(142);
    Buffer dry = Render(0.5, [&](double t) {
        double u = Clamp01(t / 0.45);
        double hz = 500.0 + 1500.0 * std::sin(Pi * u);
        return (air.Band(hz, 1.2) + 0.5 * air2.Band(hz * 1.6, 1.5)) * Bell(t, 0.45);
    });
    return FinishEffect(Sfx + "CameraTurn.ogg", std::move(dry), -12.0, 0.1, 0.4);
}

// A projectile leaving: a quick falling tone with a puff of air.
Sound ProjectileFire() {
    Oscillator tone;
    Svf filter;
    FilteredNoise puff(151);
    Buffer dry = Render(0.4, [&](double t) {
        double hz = Glide(950.0, 260.0, t / 0.16);
        double body = filter.Low(tone.Triangle(hz) + 0.3 * tone.Sine(hz), 3000.0) * AttackDecay(t, 0.002, 0.08);
        double air = puff.Band(Glide(3000.0, 900.0, t / 0.1), 0.8) * AttackDecay(t, 0.002, 0.04);
        return body + 0.6 * air;
    });
    return FinishEffect(Sfx + "ProjectileFire.ogg", std::move(dry), -6.0, 0.14, 0.4);
}

// A projectile striking: a pop and a scatter of crackles under a dull thump.
Sound ProjectileImpact() {
    FilteredNoise burst(161), crackle(162);
    Random when(163);
    double crack = 0.0;
    Buffer dry = Render(0.55, [&](double t) {
        double thump = FallingSine(t, 220.0, 70.0, 0.02) * AttackDecay(t, 0.001, 0.06);
        double pop = burst.Low(Glide(6000.0, 700.0, t / 0.1)) * AttackDecay(t, 0.0005, 0.03);
        if (when.Uniform() < 0.003 * Decay(t, 0.15)) crack = 1.0;
        crack *= 0.995;
        double crackles = crackle.High(2500.0) * crack;
        return thump + 1.2 * pop + 0.5 * crackles;
    });
    return FinishEffect(Sfx + "ProjectileImpact.ogg", std::move(dry), -5.0, 0.14, 0.4);
}

// A moving hazard's hum: a low buzz and a slightly sour fifth (165 and 247 cycles in the two seconds), wobbling in
// filter and level.
Sound HazardLoop() {
    Svf filter;
    return FinishLoop(
        Sfx + "HazardLoop.ogg", Frames(2.0),
        [&](size_t i) {
            double t = static_cast<double>(i) / Rate;
            double x = SawPartials(82.5, t, 24, 0.0) + 0.5 * SawPartials(123.5, t, 24, 1.0);
            double wobble = 700.0 + 500.0 * std::sin(2.0 * Pi * 3.0 * t);
            double level = 0.8 + 0.2 * std::sin(2.0 * Pi * 6.0 * t);
            return filter.Low(x, wobble, 3.0) * level;
        },
        -10.0);
}

// The menus: a gentle tick to move, a rising two-note pluck to choose, a falling one to go back.
Sound MenuMove() {
    Buffer dry = Render(0.09, [](double t) { return Tine(t, 1320.0, 0.018); });
    return FinishEffect(Sfx + "MenuMove.ogg", std::move(dry), -14.0, 0.05, 0.2);
}

Sound MenuSubmit() {
    Buffer dry = Render(0.5, [](double t) {
        return 0.5 * Marimba(t, NoteHz(76.0), 0.12) + 0.6 * Marimba(t - 0.07, NoteHz(83.0), 0.16);
    });
    return FinishEffect(Sfx + "MenuSubmit.ogg", std::move(dry), -9.0, 0.1, 0.3);
}

Sound MenuBack() {
    Buffer dry = Render(0.45, [](double t) {
        return 0.5 * Marimba(t, NoteHz(79.0), 0.1) + 0.5 * Marimba(t - 0.07, NoteHz(72.0), 0.14);
    });
    return FinishEffect(Sfx + "MenuBack.ogg", std::move(dry), -11.0, 0.1, 0.3);
}

// An achievement: a quick rising run of bells to a held chord, brighter than the checkpoint.
Sound AchievementUnlock() {
    constexpr std::array<double, 4> run{72.0, 76.0, 79.0, 83.0};
    constexpr std::array<double, 3> chord{84.0, 88.0, 91.0};
    Buffer dry = Render(2.0, [&](double t) {
        double sum = 0.0;
        for (size_t n = 0; n < run.size(); ++n) sum += 0.6 * Marimba(t - 0.06 * static_cast<double>(n), NoteHz(run[n]), 0.3);
        for (double note : chord) sum += 0.45 * FmBell(t - 0.26, NoteHz(note), 0.6, 0.7);
        return sum * 0.35;
    });
    return FinishEffect(Sfx + "AchievementUnlock.ogg", std::move(dry), -3.0, 0.25, 0.65);
}

// One typed letter of dialogue: a very short, soft blip.
Sound DialogueBlip() {
    Oscillator tone;
    Svf filter;
    Buffer dry = Render(0.05, [&](double t) {
        return filter.Low(tone.Square(620.0, 0.4), 2200.0) * AttackDecay(t, 0.002, 0.012);
    });
    return FinishEffect(Sfx + "DialogueBlip.ogg", std::move(dry), -14.0, 0.0);
}

// The last book opened: the cover's soft knock, then three pages turned, each a quick brightening rustle.
Sound BookOpen() {
    FilteredNoise paper(401), cover(402);
    Buffer dry = Render(1.2, [&](double t) {
        double knock = FallingSine(t, 190.0, 90.0, 0.03) * AttackDecay(t, 0.002, 0.06);
        double pages = 0.0;
        for (double start : {0.18, 0.46, 0.78}) {
            const double u = t - start;
            pages += paper.Band(Lerp(1800.0, 4200.0, Clamp01(u / 0.18)), 1.1) * AttackDecay(u, 0.03, 0.09);
        }
        double rub = cover.Low(900.0) * AttackDecay(t, 0.01, 0.12) * 0.4;
        return 0.8 * knock + 1.3 * pages + rub;
    });
    return FinishEffect(Sfx + "BookOpen.ogg", std::move(dry), -9.0, 0.18, 0.5);
}

// The book shut: a muffled clap of the covers with a puff of air after it.
Sound BookClose() {
    FilteredNoise puff(411);
    Buffer dry = Render(0.7, [&](double t) {
        double clap = FallingSine(t, 240.0, 70.0, 0.025) * AttackDecay(t, 0.001, 0.05);
        double air = puff.Band(Lerp(2600.0, 900.0, Clamp01(t / 0.3)), 0.8) * AttackDecay(t - 0.01, 0.01, 0.12);
        return clap + 0.8 * air;
    });
    return FinishEffect(Sfx + "BookClose.ogg", std::move(dry), -8.0, 0.2, 0.5);
}

// The magic let loose: a low swell of a minor chord with a rumble under it, and a sparkle rising out of the top.
Sound Magic() {
    Oscillator a, b, c;
    Svf tone;
    FilteredNoise rumble(421);
    Random rng(422);
    std::array<double, 12> starts{-1.0}, pitches{};
    Buffer dry = Render(2.8, [&](double t) {
        const double swell = Bell(t, 2.6);
        double chord = tone.Low(a.Saw(110.0) * 0.5 + b.Triangle(130.81) * 0.6 + c.Sine(164.81) * 0.6,
                                Glide(300.0, 2200.0, t / 1.6), 1.2);
        double low = rumble.Low(Lerp(120.0, 60.0, Clamp01(t / 2.6))) * swell * 1.4;
        return 0.5 * chord * swell + low + 0.3 * Sparkle(rng, starts, pitches, t, 0.12, 2.0);
    });
    return FinishEffect(Sfx + "Magic.ogg", std::move(dry), -5.0, 0.3, 0.7);
}

}  // namespace

std::vector<Sound> RenderEffects() {
    std::vector<Sound> out;
    out.push_back(Footstep());
    out.push_back(FootstepBlock());
    out.push_back(Land());
    out.push_back(BlockLand());
    out.push_back(Hit());
    out.push_back(Death());
    out.push_back(Spawn());
    out.push_back(Respawn());
    out.push_back(LevelExit());
    out.push_back(LevelSelect());
    out.push_back(Door("DoorOpen.ogg", 0.9, 1.0, 171));
    out.push_back(Door("DoorClose.ogg", 0.7, 1.5, 181));
    out.push_back(ButtonClick());
    out.push_back(KeyPickup());
    out.push_back(Checkpoint());
    out.push_back(LavaHiss());
    out.push_back(PushStart());
    out.push_back(PushLoop());
    out.push_back(PushStop());
    out.push_back(GravityStart());
    out.push_back(GravityLoop());
    out.push_back(GravityStop());
    out.push_back(CameraTurn());
    out.push_back(ProjectileFire());
    out.push_back(ProjectileImpact());
    out.push_back(HazardLoop());
    out.push_back(MenuMove());
    out.push_back(MenuSubmit());
    out.push_back(MenuBack());
    out.push_back(AchievementUnlock());
    out.push_back(DialogueBlip());
    out.push_back(BookOpen());
    out.push_back(BookClose());
    out.push_back(Magic());
    return out;
}

}  // namespace synth
