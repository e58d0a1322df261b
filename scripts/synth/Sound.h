#pragma once
// A finished render and the steps that finish one: an effect gets a short room, its silent tail trimmed and a
// peak level; a loop is kept cyclic (its filters and reverb run twice round, the second lap kept) so its end
// joins its start without a click.

#include <functional>
#include <string>

#include "scripts/synth/Dsp.h"

namespace synth {

struct Sound {
    std::string Path;  // under content/resources/
    int Channels = 1;
    Buffer Samples;    // interleaved
    bool Loops = false;
};

// Calls `sample(t)` once per frame, in order, for `seconds` (so a lambda may keep filters as state), and on past
// them while the sound still rings.
Buffer Render(double seconds, const std::function<double(double)>& sample);

// A one-shot effect: a room of `wet` (0 dry) and size `room` (0..1) mixed in, a 1 ms fade in, the tail trimmed
// where it falls below -50 dB of the peak and faded over 20 ms, then scaled to `peakDb` through the soft limiter.
Sound FinishEffect(std::string path, Buffer dry, double peakDb, double wet = 0.12, double room = 0.5);

// A mono loop of `frames`: `sample(i)` is called for i = 0..frames-1 twice round, the second lap kept, so its
// stateful parts (filters) enter the kept lap already settled. Its sources must repeat with i (whole cycles,
// tables of one lap) for the end to meet the start.
Sound FinishLoop(std::string path, size_t frames, const std::function<double(size_t)>& sample, double peakDb);

// A loop's offset is taken out as its mean (a filter would break the cycle), per channel.
void RemoveMean(Buffer& samples, int channels);

// Scales so the largest sample reaches `peakDb`, rounding the top with the soft limiter.
void Level(Buffer& samples, double peakDb);

}  // namespace synth
