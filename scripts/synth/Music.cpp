// The music: each song is a chord progression, a groove (drum and bass patterns on a sixteenth grid), a lead
// written from a few seeded motifs that follow the chords, an arpeggio and a pad, all in one key and tempo. A song
// renders into cyclic buffers exactly one loop long: a note that rings past the end wraps into the start, and the
// echo and reverb run twice round, keeping the second lap, so the loop repeats without a seam.

#include "scripts/synth/Music.h"

#include <map>

#include "scripts/synth/Voices.h"

namespace synth {

namespace {

const std::string MusicFolder = "Audio/Music/";

// ---- Notation -------------------------------------------------------------------------------------------------

// A chord written the usual way: "F", "Dm", "Bbmaj7", "Esus4", "Am7", "B7", "Cadd9". Pitch classes from C.
struct Chord {
    int Root = 0;
    std::vector<int> Tones;  // semitones above the root, the root first
};

Chord ParseChord(const std::string& name) {
    static const std::map<char, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    Chord chord;
    size_t at = 1;
    chord.Root = letters.at(name[0]);
    if (at < name.size() && name[at] == 'b') chord.Root = (chord.Root + 11) % 12, ++at;
    if (at < name.size() && name[at] == '#') chord.Root = (chord.Root + 1) % 12, ++at;
    std::string kind = name.substr(at);
    static const std::map<std::string, std::vector<int>> kinds{
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},  {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},   {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}}, {"dim", {0, 3, 6}},        {"6", {0, 4, 7, 9}},   {"m6", {0, 3, 7, 9}}};
    chord.Tones = kinds.at(kind);
    return chord;
}

bool InChord(const Chord& chord, int midi) {
    for (int tone : chord.Tones)
        if ((midi - chord.Root - tone) % 12 == 0) return true;
    return false;
}

// Walks `steps` scale steps from `midi` (which need not be in the scale: it is first moved onto it).
int ScaleStep(const std::vector<int>& scale, int midi, int steps) {
    auto inScale = [&](int m) {
        for (int pc : scale)
            if (((m % 12) + 12) % 12 == pc) return true;
        return false;
    };
    while (!inScale(midi)) --midi;
    int dir = steps > 0 ? 1 : -1;
    for (int s = 0; s != steps; s += dir) {
        midi += dir;
        while (!inScale(midi)) midi += dir;
    }
    return midi;
}

int NearestChordTone(const Chord& chord, int midi) {
    for (int d = 0; d < 12; ++d) {
        if (InChord(chord, midi - d)) return d <= 1 && InChord(chord, midi + d) ? midi + d : midi - d;
        if (InChord(chord, midi + d)) return midi + d;
    }
    return midi;
}

// ---- The song's sheet -----------------------------------------------------------------------------------------

enum class Lead { Marimba, Bell, Pluck, Reed };

struct DrumPart {
    // Sixteen steps a bar: '.' silent, 'o' soft, 'x' normal, 'X' accented. The fill replaces the groove every
    // `FillEvery`-th bar.
    std::string Kick{}, Snare{}, Hat{}, OpenHat{}, Shaker{};
    std::string FillKick{}, FillSnare{};
    int FillEvery = 4;
    // One letter a bar: 'x' the whole kit, 'h' only the hats and shaker, '-' none; the sections of the loop.
    // Empty is the whole kit throughout.
    std::string Bars{};
};

struct Song {
    std::string File;
    double Bpm = 90.0;
    std::vector<int> Scale;            // pitch classes of the key
    std::vector<std::string> Chords;   // one per bar
    std::string Phrases;               // one letter per two bars: the same letter, the same motif; '-' rests
    std::string Bass;                  // sixteen steps: R root, F fifth, O octave, T third, '.' held
    std::vector<int> Arp;              // chord-tone indices per eighth (up to 8), -1 rests; empty for none
    DrumPart Drums;
    Lead LeadVoice = Lead::Marimba;
    Lead ArpVoice = Lead::Marimba;
    int LeadCentre = 74;               // MIDI note the lead's motifs start around
    double PadCutoff = 1400.0;         // Hz: lower is warmer
    double Swing = 0.0;                // 0..0.33: how late the off-beat sixteenths fall
    double Room = 0.8;                 // reverb size 0..1
    double LeadLevel = 0.55, ArpLevel = 0.25, PadLevel = 0.16, BassLevel = 0.4, DrumLevel = 0.5;
    uint64_t Seed = 1;
};

// ---- Rendering ------------------------------------------------------------------------------------------------

// The loop's buses, each exactly one loop long: every write wraps round the end.
struct Mix {
    Buffer Left, Right, ReverbSend, EchoSend;
    explicit Mix(size_t frames) : Left(frames), Right(frames), ReverbSend(frames), EchoSend(frames) {}
    size_t Size() const { return Left.size(); }
    void Add(size_t frame, double x, double pan, double reverb, double echo = 0.0) {
        size_t i = frame % Size();
        double angle = (Clamp01((pan + 1.0) * 0.5)) * 0.5 * Pi;
        Left[i] += static_cast<float>(x * std::cos(angle));
        Right[i] += static_cast<float>(x * std::sin(angle));
        ReverbSend[i] += static_cast<float>(x * reverb);
        EchoSend[i] += static_cast<float>(x * echo);
    }
};

struct Note {
    double Start = 0.0;    // seconds into the loop
    double Length = 0.0;   // seconds held
    int Midi = 60;
    double Velocity = 1.0;
};

// Renders `seconds` of one voice from `start`, calling voice(t) for each frame. The last 20 ms fade out, so a
// voice cut while still faintly ringing does not click.
template <typename Voice>
void Play(Mix& mix, double start, double seconds, double level, double pan, double reverb, double echo, Voice voice) {
    size_t first = Frames(start);
    size_t frames = Frames(seconds);
    size_t fade = std::min(frames, Frames(0.02));
    for (size_t i = 0; i < frames; ++i) {
        double x = level * voice(static_cast<double>(i) / Rate);
        if (i + fade >= frames) x *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(frames - i) / static_cast<double>(fade));
        mix.Add(first + i, x, pan, reverb, echo);
    }
}

// A warm pad note: three detuned saws spread across the field, low-passed, swelling in and out.
void PadNote(Mix& mix, const Note& n, double level, double cutoff) {
    constexpr std::array<double, 3> detune{-0.08, 0.0, 0.075};  // semitones
    constexpr std::array<double, 3> pans{-0.6, 0.0, 0.6};
    for (size_t v = 0; v < detune.size(); ++v) {
        Oscillator osc(0.31 * static_cast<double>(v));
        Svf filter;
        double hz = NoteHz(n.Midi + detune[v]);
        Play(mix, n.Start, n.Length + 2.4, level * n.Velocity / 3.0, pans[v], 0.5, 0.0, [&](double t) {
            double env = Adsr(t, 0.45, 1.2, 0.75, 0.6, n.Length);
            double sweep = cutoff * (0.7 + 0.5 * AttackDecay(t, 0.6, 1.5));
            return filter.Low(osc.Saw(hz) + 0.3 * osc.Triangle(hz), sweep, 0.8) * env;
        });
    }
}

void BassNote(Mix& mix, const Note& n, double level) {
    Oscillator sub, edge;
    Svf filter;
    double hz = NoteHz(n.Midi);
    Play(mix, n.Start, n.Length + 0.4, level * n.Velocity, 0.0, 0.05, 0.0, [&](double t) {
        double env = Adsr(t, 0.006, 0.25, 0.7, 0.06, n.Length);
        double body = sub.Sine(hz);
        double bite = filter.Low(edge.Saw(hz), 250.0 + 900.0 * Decay(t, 0.06), 1.0);
        return (body + 0.35 * bite) * env;
    });
}

// The melodic voices: marimba, bell, a soft plucked string, and a reedy square for the tense songs.
void MelodicNote(Mix& mix, Lead voice, const Note& n, double level, double pan, double reverb, double echo) {
    double hz = NoteHz(n.Midi);
    double amp = level * n.Velocity;
    switch (voice) {
    case Lead::Marimba:
        Play(mix, n.Start, 2.2, amp, pan, reverb, echo, [&](double t) { return Marimba(t, hz, 0.5); });
        break;
    case Lead::Bell:
        Play(mix, n.Start, 3.0, amp * 0.8, pan, reverb, echo, [&](double t) { return FmBell(t, hz, 0.7, 0.45); });
        break;
    case Lead::Pluck: {
        Oscillator a, b;
        Svf filter;
        Play(mix, n.Start, 1.6, amp, pan, reverb, echo, [&](double t) {
            double x = a.Saw(hz) * 0.7 + b.Square(hz * 2.0, 0.5) * 0.15;
            return 2.2 * filter.Low(x, 350.0 + 3200.0 * Decay(t, 0.09), 0.9) * AttackDecay(t, 0.003, 0.35);
        });
        break;
    }
    case Lead::Reed: {
        Oscillator osc, twin(0.5), vib;
        Svf filter;
        Play(mix, n.Start, n.Length + 0.5, amp * 0.8, pan, reverb, echo, [&](double t) {
            // Vibrato only once the note has settled, as a player would; a twin a few cents up thickens it.
            double vibrato = 1.0 + 0.004 * Clamp01((t - 0.15) / 0.3) * vib.Sine(5.2);
            double env = Adsr(t, 0.03, 0.3, 0.7, 0.12, n.Length);
            double x = 0.6 * osc.Square(hz * vibrato, 0.32) + 0.4 * twin.Square(hz * vibrato * 1.004, 0.4);
            return filter.Low(x, 1400.0 + 900.0 * Decay(t, 0.1), 1.0) * env;
        });
        break;
    }
    }
}

// The drum kit: a soft kick, a brushed snare, closed and open hats and a shaker, all from noise and sines.
void Drum(Mix& mix, char kind, double start, double velocity, double level, Random& rng) {
    double amp = level * velocity;
    uint64_t seed = rng.Next();
    switch (kind) {
    case 'k':
        Play(mix, start, 0.9, amp * 1.1, 0.0, 0.03, 0.0, [&](double t) { return Kick(t); });
        break;
    case 's': {
        Random noise(seed);
        Svf band, body;
        Play(mix, start, 0.4, amp * 0.6, 0.05, 0.35, 0.0, [&](double t) {
            double snares = band.Band(noise.Bipolar(), 2200.0, 0.7) * AttackDecay(t, 0.002, 0.09);
            double shell = FallingSine(t, 260.0, 185.0, 0.02) * AttackDecay(t, 0.001, 0.05);
            return 1.3 * snares + 0.5 * shell;
        });
        break;
    }
    case 'h':
    case 'H': {
        Random noise(seed);
        Svf high;
        double tau = kind == 'h' ? 0.025 : 0.14;
        Play(mix, start, tau * 6.0, amp * 0.3, 0.35, 0.15, 0.0, [&](double t) {
            return high.High(noise.Bipolar(), 7500.0, 0.8) * AttackDecay(t, 0.001, tau);
        });
        break;
    }
    case 'z': {
        Random noise(seed);
        Svf band;
        Play(mix, start, 0.2, amp * 0.25, -0.35, 0.15, 0.0, [&](double t) {
            return band.Band(noise.Bipolar(), 6000.0, 1.2) * AttackDecay(t, 0.012, 0.03) * 1.5;
        });
        break;
    }
    default:
        break;
    }
}

double StepVelocity(char c) {
    switch (c) {
    case 'o': return 0.5;
    case 'x': return 0.8;
    case 'X': return 1.0;
    default: return 0.0;
    }
}

struct Timing {
    double Beat, Bar, Step, Swing;
    // Seconds from the loop's start to sixteenth `step` of bar `bar`, off-beat sixteenths pushed by the swing.
    double At(int bar, int step) const {
        return bar * Bar + step * Step + (step % 2 == 1 ? Swing * Step : 0.0);
    }
};

void RenderDrums(Mix& mix, const Song& song, const Timing& time, int bars, Random& rng) {
    const DrumPart& d = song.Drums;
    for (int bar = 0; bar < bars; ++bar) {
        char section = static_cast<size_t>(bar) < d.Bars.size() ? d.Bars[static_cast<size_t>(bar)] : 'x';
        if (section == '-') continue;
        bool fill = section == 'x' && d.FillEvery > 0 && bar % d.FillEvery == d.FillEvery - 1;
        std::array<std::pair<char, const std::string*>, 5> parts{{{'k', fill && !d.FillKick.empty() ? &d.FillKick : &d.Kick},
                                                                  {'s', fill && !d.FillSnare.empty() ? &d.FillSnare : &d.Snare},
                                                                  {'h', &d.Hat},
                                                                  {'H', &d.OpenHat},
                                                                  {'z', &d.Shaker}}};
        for (auto [kind, pattern] : parts) {
            if (section == 'h' && (kind == 'k' || kind == 's')) continue;
            for (int step = 0; step < static_cast<int>(pattern->size()) && step < 16; ++step) {
                double v = StepVelocity((*pattern)[step]);
                if (v <= 0.0) continue;
                double humanize = 0.004 * rng.Bipolar();
                Drum(mix, kind, std::max(0.0, time.At(bar, step) + humanize), v * (0.92 + 0.08 * rng.Uniform()),
                     song.DrumLevel, rng);
            }
        }
    }
}

// The chord's notes voiced close around `centre`, lowest first.
std::vector<int> Voicing(const Chord& chord, int centre) {
    std::vector<int> notes;
    for (int tone : chord.Tones) {
        int midi = chord.Root + tone;
        while (midi < centre - 6) midi += 12;
        while (midi >= centre + 6) midi -= 12;
        notes.push_back(midi);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void RenderHarmony(Mix& mix, const Song& song, const Timing& time, const std::vector<Chord>& chords, Random& rng) {
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        int b = static_cast<int>(bar);
        // The pad holds through bars of the same chord rather than swelling again on each.
        if (bar == 0 || song.Chords[bar] != song.Chords[bar - 1]) {
            size_t held = 1;
            while (bar + held < chords.size() && song.Chords[bar + held] == song.Chords[bar]) ++held;
            for (int midi : Voicing(chord, 62))
                PadNote(mix, {time.At(b, 0), time.Bar * (static_cast<double>(held) - 0.02), midi, 1.0}, song.PadLevel,
                        song.PadCutoff);
        }

        // Bass: each onset lasts until the next one, a little short of it.
        int root = chord.Root + 36;
        if (root > 45) root -= 12;
        for (int step = 0; step < 16; ++step) {
            char c = song.Bass[static_cast<size_t>(step)];
            if (c == '.') continue;
            int next = step + 1;
            while (next < 16 && song.Bass[static_cast<size_t>(next)] == '.') ++next;
            int midi = root + (c == 'F' ? 7 : c == 'O' ? 12 : c == 'T' ? chord.Tones[1] : 0);
            double velocity = (step % 4 == 0 ? 1.0 : 0.8) * (0.95 + 0.05 * rng.Uniform());
            BassNote(mix, {time.At(b, step), (next - step) * time.Step * 0.9, midi, velocity}, song.BassLevel);
        }

        // Arpeggio: chord tones an octave over the pad, eighth by eighth, alternating sides.
        if (!song.Arp.empty()) {
            std::vector<int> tones = Voicing(chord, 72);
            for (size_t e = 0; e < song.Arp.size() && e < 8; ++e) {
                int index = song.Arp[e];
                if (index < 0) continue;
                int midi = tones[static_cast<size_t>(index) % tones.size()] + 12 * (index / static_cast<int>(tones.size()));
                double pan = e % 2 == 0 ? -0.4 : 0.4;
                MelodicNote(mix, song.ArpVoice, {time.At(b, static_cast<int>(e) * 2), time.Step * 2, midi, 0.85 + 0.15 * rng.Uniform()},
                            song.ArpLevel, pan, 0.35, 0.0);
            }
        }
    }
}

// A motif: the rhythm of two bars (onset step and length in sixteenths) and the scale steps between its notes.
struct Motif {
    std::vector<std::pair<int, int>> Rhythm;
    std::vector<int> Steps;
};

Motif MakeMotif(Random& rng) {
    // Bar rhythms that sit well under a calm melody; the second bar of a motif ends on a long note.
    static const std::vector<std::vector<std::pair<int, int>>> openings{
        {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}}, {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 6}, {6, 2}, {8, 8}},                  {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}}, {{0, 4}, {4, 4}, {8, 4}, {12, 2}, {14, 2}}};
    static const std::vector<std::vector<std::pair<int, int>>> endings{
        {{0, 4}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 12}}, {{0, 6}, {6, 2}, {8, 8}}, {{0, 8}, {8, 4}, {12, 4}},
        {{0, 3}, {3, 5}, {8, 8}}};
    Motif m;
    for (auto [s, l] : openings[static_cast<size_t>(rng.Below(static_cast<int>(openings.size())))]) m.Rhythm.push_back({s, l});
    for (auto [s, l] : endings[static_cast<size_t>(rng.Below(static_cast<int>(endings.size())))]) m.Rhythm.push_back({s + 16, l});
    // Mostly steps, some leaps, and a leap is followed by a step back: the shape of a singable line.
    static const std::array<int, 10> moves{-1, -1, 1, 1, 2, -2, 0, 1, -1, 3};
    int last = 0;
    for (size_t i = 0; i < m.Rhythm.size(); ++i) {
        int move = moves[static_cast<size_t>(rng.Below(static_cast<int>(moves.size())))];
        if (std::abs(last) >= 2) move = last > 0 ? -1 : 1;
        m.Steps.push_back(move);
        last = move;
    }
    return m;
}

void RenderMelody(Mix& mix, const Song& song, const Timing& time, const std::vector<Chord>& chords, Random& rng) {
    std::map<char, Motif> motifs;
    int pitch = song.LeadCentre;
    for (size_t p = 0; p < song.Phrases.size(); ++p) {
        char letter = song.Phrases[p];
        if (letter == '-') continue;
        if (!motifs.count(letter)) motifs[letter] = MakeMotif(rng);
        const Motif& motif = motifs[letter];
        int firstBar = static_cast<int>(p) * 2;
        for (size_t i = 0; i < motif.Rhythm.size(); ++i) {
            auto [step, length] = motif.Rhythm[i];
            int bar = firstBar + step / 16;
            const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
            pitch = ScaleStep(song.Scale, pitch, motif.Steps[i]);
            bool strong = step % 8 == 0;
            bool last = i + 1 == motif.Rhythm.size();
            if (strong || last) pitch = NearestChordTone(chord, pitch);
            // Keep the line in its register; pull it back toward the centre when it strays.
            if (pitch > song.LeadCentre + 9) pitch = NearestChordTone(chord, pitch - 12 + 5);
            if (pitch < song.LeadCentre - 9) pitch = NearestChordTone(chord, pitch + 12 - 5);
            double velocity = (step % 16 == 0 ? 1.0 : strong ? 0.9 : 0.75) * (0.9 + 0.1 * rng.Uniform());
            double start = time.At(bar, step % 16) + 0.003 * rng.Bipolar();
            MelodicNote(mix, song.LeadVoice, {std::max(0.0, start), length * time.Step * 0.95, pitch, velocity},
                        song.LeadLevel, 0.1, 0.4, 0.3);
        }
    }
}

Sound RenderSong(const Song& song) {
    Timing time{};
    time.Beat = 60.0 / song.Bpm;
    time.Bar = time.Beat * 4.0;
    time.Step = time.Beat / 4.0;
    time.Swing = song.Swing;
    const int bars = static_cast<int>(song.Chords.size());
    Mix mix(Frames(bars * time.Bar));
    std::vector<Chord> chords;
    for (const auto& name : song.Chords) chords.push_back(ParseChord(name));

    Random rng(song.Seed);
    Random drums(song.Seed * 7 + 1), harmony(song.Seed * 13 + 2);
    RenderMelody(mix, song, time, chords, rng);
    RenderHarmony(mix, song, time, chords, harmony);
    RenderDrums(mix, song, time, bars, drums);

    // The echo (a dotted eighth left, a quarter right) and the room run two laps over the loop; the second is kept.
    Echo echoLeft(time.Beat * 0.75, 0.35, 0.5), echoRight(time.Beat, 0.3, 0.5);
    Reverb room(0.55 + 0.42 * song.Room, 0.3);
    const size_t frames = mix.Size();
    Buffer out(frames * 2);
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < frames; ++i) {
            double el = echoLeft.Run(mix.EchoSend[i]);
            double er = echoRight.Run(mix.EchoSend[i]);
            double wl = 0.0, wr = 0.0;
            room.Run(mix.ReverbSend[i] + 0.3 * (el + er), wl, wr);
            out[i * 2] = static_cast<float>(mix.Left[i] + 0.5 * el + 1.6 * wl);
            out[i * 2 + 1] = static_cast<float>(mix.Right[i] + 0.5 * er + 1.6 * wr);
        }
    RemoveMean(out, 2);
    // Level by loudness (RMS -17 dBFS), peaks rounded under -1 dBFS by the limiter.
    double squares = 0.0;
    for (float s : out) squares += static_cast<double>(s) * s;
    double rms = std::sqrt(squares / static_cast<double>(out.size()));
    double gain = rms > 0.0 ? DbToGain(-17.0) / rms : 1.0;
    double ceiling = DbToGain(-1.0);
    for (float& s : out) s = static_cast<float>(ceiling * SoftLimit(s * gain / ceiling, 0.7));
    return {MusicFolder + song.File, 2, std::move(out), true};
}

// ---- The songs ------------------------------------------------------------------------------------------------

const std::vector<int> Major{0, 2, 4, 5, 7, 9, 11};

std::vector<int> Transposed(const std::vector<int>& scale, int root) {
    std::vector<int> out;
    for (int pc : scale) out.push_back((pc + root) % 12);
    return out;
}

// The menus: F major, unhurried, a marimba over a warm pad, a kick on one and three and a shaker.
Song Menu() {
    return {.File = "Menu.ogg", .Bpm = 80.0, .Scale = Transposed(Major, 5),
            .Chords = {"Fmaj7", "Dm7", "Bbmaj7", "C", "F", "Am7", "Bbmaj7", "Csus4",
                       "Dm7", "Bbmaj7", "F", "C", "Gm7", "Bbmaj7", "Csus4", "C"},
            .Phrases = "-ABACABD", .Bass = "R.......F...R...", .Arp = {0, 2, 1, 3, 0, 2, 1, 3},
            .Drums = {.Kick = "x.......o.......", .Hat = "....o.......o...", .Shaker = "..o...o...o...o.",
                      .FillSnare = "............o.o.", .FillEvery = 8,
                      .Bars = "hhhhxxxxxxxxhhxx"},
            .LeadVoice = Lead::Marimba, .ArpVoice = Lead::Pluck, .LeadCentre = 77, .PadCutoff = 1100.0,
            .Swing = 0.12, .Room = 0.85, .ArpLevel = 0.13, .DrumLevel = 0.55, .Seed = 101};
}

// The first wing: C major, brighter and busier, plucked lead, marimba arpeggio, a light backbeat.
Song Wing1() {
    return {.File = "Wing1.ogg", .Bpm = 100.0, .Scale = Transposed(Major, 0),
            .Chords = {"C", "G", "Am7", "Fmaj7", "C", "G", "Fmaj7", "G", "Am7", "Em7",
                       "Fmaj7", "Cadd9", "Dm7", "G", "Fmaj7", "G", "C", "Em7", "Fmaj7", "G"},
            .Phrases = "ABACDBAC-E", .Bass = "R.....R.F...O...", .Arp = {0, 1, 2, 3, 2, 1, 0, 2},
            .Drums = {.Kick = "x.....x.x.......", .Snare = "....o.......o...", .Hat = "o.x.o.x.o.x.o.x.",
                      .FillSnare = "....o.......o.oo", .Bars = "hhhhxxxxxxxxhhhhxxxx"},
            .LeadVoice = Lead::Pluck, .ArpVoice = Lead::Marimba, .LeadCentre = 76, .PadCutoff = 1500.0,
            .Room = 0.7, .LeadLevel = 0.5, .ArpLevel = 0.2, .Seed = 202};
}

// The second wing: A dorian, a little mysterious, bell lead, syncopated bass, sixteenth hats with swing.
Song Wing2() {
    return {.File = "Wing2.ogg", .Bpm = 92.0, .Scale = Transposed({0, 2, 3, 5, 7, 9, 10}, 9),
            .Chords = {"Am7", "D", "Am7", "D", "Fmaj7", "G", "Am7", "Em7",
                       "Cmaj7", "D", "Fmaj7", "Em7", "Dm7", "G", "Am7", "Esus4"},
            .Phrases = "ABACDBAE", .Bass = "R..R..F...R.O...", .Arp = {0, 2, -1, 1, 3, -1, 2, 1},
            .Drums = {.Kick = "x......x..x.....", .Snare = "....x.......x...", .Hat = "xoooxoooxoooxooo",
                      .OpenHat = "..............o.", .FillKick = "x......x..x...x.", .FillSnare = "....x.......x.oo",
                      .Bars = "--hhxxxxxxxxhhxx"},
            .LeadVoice = Lead::Bell, .ArpVoice = Lead::Marimba, .LeadCentre = 79, .PadCutoff = 1200.0,
            .Swing = 0.18, .Room = 0.9, .LeadLevel = 0.45, .ArpLevel = 0.16, .DrumLevel = 0.45, .Seed = 303};
}

// The final level: E minor with the raised seventh, faster, a pulsing eighth bass, a reedy lead and a driving kit.
Song FinalLevel() {
    return {.File = "FinalLevel.ogg", .Bpm = 116.0, .Scale = Transposed({0, 2, 3, 5, 7, 8, 11}, 4),
            .Chords = {"Em", "Em", "C", "B7", "Em", "Am", "C", "B7", "Am", "Em", "F#dim", "B7",
                       "C", "Am", "B7", "B7", "Em", "C", "Am", "B7", "Em", "C", "F#dim", "B7"},
            .Phrases = "-AABCABCDAAB", .Bass = "R.R.R.R.R.R.O.R.", .Arp = {0, 1, 2, 1, 0, 1, 2, 3},
            .Drums = {.Kick = "x.......x.x.....", .Snare = "....x.......x...", .Hat = "x.x.x.x.x.x.x.xo",
                      .Shaker = "..o...o...o...o.", .FillKick = "x.......x.x.x.x.", .FillSnare = "....x.......xoxx",
                      .Bars = "hhhhxxxxxxxxhhhhxxxxxxxx"},
            .LeadVoice = Lead::Reed, .ArpVoice = Lead::Pluck, .LeadCentre = 71, .PadCutoff = 900.0,
            .Room = 0.75, .LeadLevel = 0.32, .ArpLevel = 0.16, .DrumLevel = 0.55, .Seed = 404};
}

// The credits: G major, uplifting, bells and marimba over the four-chord turn, a full backbeat.
Song Credits() {
    return {.File = "Credits.ogg", .Bpm = 96.0, .Scale = Transposed(Major, 7),
            .Chords = {"G", "D", "Em7", "Cadd9", "G", "D", "Cadd9", "D", "Em7", "Cadd9",
                       "G", "D", "Am7", "Cadd9", "Dsus4", "D", "G", "Bm7", "Cadd9", "D"},
            .Phrases = "ABACDEABCF", .Bass = "R...R.F.R...O.F.", .Arp = {0, 1, 2, 3, 0, 1, 2, 3},
            .Drums = {.Kick = "x.......x.x.....", .Snare = "....X.......X...", .Hat = "x.x.x.x.x.x.x.x.",
                      .OpenHat = "......o.......o.", .Shaker = "o.o.o.o.o.o.o.o.", .FillSnare = "....X.......X.xx",
                      .Bars = "hhhhxxxxxxxxhhxxxxxx"},
            .LeadVoice = Lead::Bell, .ArpVoice = Lead::Marimba, .LeadCentre = 79, .PadCutoff = 1600.0,
            .Swing = 0.06, .Room = 0.8, .LeadLevel = 0.5, .ArpLevel = 0.2, .Seed = 505};
}

}  // namespace

std::vector<Sound> RenderMusic() {
    std::vector<Sound> out;
    for (const Song& song : {Menu(), Wing1(), Wing2(), FinalLevel(), Credits()}) out.push_back(RenderSong(song));
    return out;
}

}  // namespace synth
