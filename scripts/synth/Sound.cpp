#include "scripts/synth/Sound.h"

namespace synth {

namespace {

double PeakOf(const Buffer& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::abs(s)));
    return peak;
}

}  // namespace

void RemoveMean(Buffer& samples, int channels) {
    size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) return;
    for (int c = 0; c < channels; ++c) {
        double mean = 0.0;
        for (size_t i = 0; i < frames; ++i) mean += samples[i * channels + c];
        mean /= static_cast<double>(frames);
        for (size_t i = 0; i < frames; ++i) samples[i * channels + c] = static_cast<float>(samples[i * channels + c] - mean);
    }
}

Buffer Render(double seconds, const std::function<double(double)>& sample) {
    Buffer out;
    auto more = [&](size_t frames) {
        for (size_t i = 0; i < frames; ++i) out.push_back(static_cast<float>(sample(static_cast<double>(out.size()) / Rate)));
    };
    more(Frames(seconds));
    // A recipe's length is a guess: keep going, 10 ms at a time, while the sound is still above -50 dB of its peak
    // (up to 3 s more), so a note still ringing is never cut off with a click.
    const double peak = PeakOf(out), quiet = peak * DbToGain(-50.0);
    const size_t chunk = Frames(0.01), limit = out.size() + Frames(3.0);
    auto loudestOfLast = [&] {
        double loudest = 0.0;
        for (size_t i = out.size() - std::min(chunk, out.size()); i < out.size(); ++i)
            loudest = std::max(loudest, static_cast<double>(std::abs(out[i])));
        return loudest;
    };
    while (!out.empty() && out.size() < limit && loudestOfLast() > quiet) more(chunk);
    return out;
}

void Level(Buffer& samples, double peakDb) {
    double peak = PeakOf(samples);
    if (peak <= 0.0) return;
    // Aim the raw peak a little past full scale: the limiter's shoulder brings it back under, softened.
    double ceiling = DbToGain(peakDb);
    double drive = 1.05 / peak;
    for (float& s : samples) s = static_cast<float>(ceiling * SoftLimit(s * drive) / SoftLimit(1.05));
}

Sound FinishEffect(std::string path, Buffer dry, double peakDb, double wet, double room) {
    dry.resize(dry.size() + (wet > 0.0 ? Frames(0.25 + room * 1.4) : 0), 0.0f);
    Buffer out(dry.size());
    Reverb reverb(0.55 + 0.42 * room, 0.35);
    OnePole dcBlock;
    // The room hears no lows: a thud left ringing in it booms instead of stopping short.
    Svf sendFilter;
    for (size_t i = 0; i < dry.size(); ++i) {
        double left = 0.0, right = 0.0;
        if (wet > 0.0) reverb.Run(sendFilter.High(dry[i], 280.0), left, right);
        double x = dry[i] + wet * 2.0 * (left + right);
        out[i] = static_cast<float>(dcBlock.HighPass(x, 15.0));
    }
    double peak = PeakOf(out);
    size_t end = out.size();
    while (end > 0 && std::abs(out[end - 1]) < peak * DbToGain(-50.0)) --end;
    out.resize(end);
    size_t fadeIn = std::min(out.size(), Frames(0.001));
    for (size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(static_cast<double>(i) / fadeIn);
    size_t fadeOut = std::min(out.size(), Frames(0.02));
    for (size_t i = 0; i < fadeOut; ++i) out[out.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / fadeOut);
    Level(out, peakDb);
    return {std::move(path), 1, std::move(out), false};
}

Sound FinishLoop(std::string path, size_t frames, const std::function<double(size_t)>& sample, double peakDb) {
    Buffer out(frames);
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < frames; ++i) out[i] = static_cast<float>(sample(i));
    RemoveMean(out, 1);
    Level(out, peakDb);
    return {std::move(path), 1, std::move(out), true};
}

}  // namespace synth
