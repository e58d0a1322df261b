/*
 * Decodes each written file, prints a row of measurements and judges it against the Sound it was
 * rendered from. Report takes peak, offset and RMS from the interleaved samples, then folds the
 * channels to mono for SpectrumOf, which runs Fft one frame at a time. Stereo balance and loop
 * seams are measured on the separate channels. A bad file prints its reason and turns the result
 * false, but the loop goes on, so one run covers the whole list.
 */
#include "scripts/synth/Report.h"

#include <complex>
#include <cstdio>

#include "scripts/synth/OggFile.h"

namespace synth {

namespace {

// In-place radix-2 transform. The size must be a power of two, since both the reordering and the
// passes work by halving.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j counting in reversed bits: for n = 8 it runs 4,
    // 2, 6, 1 as i runs 1 to 4. The test i < j swaps a pair once; without it, i = 4 would undo the
    // swap made at i = 1.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of finished transforms of len / 2 into one of len, with w turning one
    // step further round the circle for each k.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2.0 * Pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Centroid is in Hz; Low and High are shares of the total power, 0 to 1. They stay 0 for silence.
struct Spectrum {
    double Centroid = 0.0, Low = 0.0, High = 0.0;
};

// The average power spectrum of the channels' mix, in Hann-windowed frames of 4096.
Spectrum SpectrumOf(const Buffer& mono) {
    constexpr size_t size = 4096;
    // Half the bins are enough: for real input the upper half mirrors the lower.
    std::vector<double> power(size / 2, 0.0);
    std::vector<std::complex<double>> frame(size);
    Buffer padded = mono;
    // Padding gives a short sound one full frame. A longer one is measured in whole frames only:
    // of 10000 samples, those at 0 to 8191 count and the last 1808 don't.
    if (padded.size() < size) padded.resize(size, 0.0f);
    for (size_t at = 0; at + size <= padded.size(); at += size) {
        // The window fades both ends of the frame towards zero, so the cuts between frames don't
        // smear energy over the spectrum.
        for (size_t i = 0; i < size; ++i)
            frame[i] = padded[at + i] * (0.5 - 0.5 * std::cos(2.0 * Pi * static_cast<double>(i) / size));
        Fft(frame);
        for (size_t k = 0; k < size / 2; ++k) power[k] += std::norm(frame[k]);
    }
    Spectrum s;
    double total = 0.0, weighted = 0.0;
    // Bin 0 is skipped: it holds the constant offset, which Report measures separately and which
    // would pull the centroid down.
    for (size_t k = 1; k < size / 2; ++k) {
        double hz = static_cast<double>(k) * Rate / size;
        total += power[k];
        weighted += power[k] * hz;
        if (hz < 200.0) s.Low += power[k];
        if (hz > 4000.0) s.High += power[k];
    }
    if (total > 0.0) {
        s.Centroid = weighted / total;
        s.Low /= total;
        s.High /= total;
    }
    return s;
}

// Full scale is 0 dB and 0.5 is about -6. Zero has no logarithm, so silence shows as -120.
double Db(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -120.0; }

}  // namespace

bool Report(const std::filesystem::path& root, const std::vector<Sound>& sounds) {
    bool good = true;
    uintmax_t bytes = 0;
    std::printf("%-24s %2s %6s %8s %6s %6s %7s %6s %5s %5s %5s %5s\n", "file", "ch", "Hz", "seconds", "peak", "rms",
                "dc", "cent", "<200", ">4k", "L~R", "seam");
    for (const Sound& sound : sounds) {
        std::filesystem::path file = root / sound.Path;
        Decoded d;
        std::string error;
        if (!ReadOgg(file, d, error)) {
            std::printf("%s: %s\n", sound.Path.c_str(), error.c_str());
            good = false;
            continue;
        }
        bytes += std::filesystem::file_size(file);
        const size_t frames = d.Samples.size() / static_cast<size_t>(d.Channels);
        double peak = 0.0, sum = 0.0, squares = 0.0;
        for (float s : d.Samples) {
            peak = std::max(peak, static_cast<double>(std::abs(s)));
            sum += s;
            squares += static_cast<double>(s) * s;
        }
        double dc = sum / static_cast<double>(d.Samples.size());
        double rms = std::sqrt(squares / static_cast<double>(d.Samples.size()));
        Buffer mono(frames);
        for (size_t i = 0; i < frames; ++i) {
            double m = 0.0;
            for (int c = 0; c < d.Channels; ++c) m += d.Samples[i * d.Channels + c];
            mono[i] = static_cast<float>(m / d.Channels);
        }
        Spectrum spectrum = SpectrumOf(mono);
        // How alike the two sides are: 1 is mono, near 0 is two unrelated signals.
        double correlation = 1.0;
        // Dividing by both energies makes the result independent of loudness. An inverted copy
        // gives -1, and a silent side, which would mean dividing by zero, counts as 1.
        if (d.Channels == 2) {
            double lr = 0.0, ll = 0.0, rr = 0.0;
            for (size_t i = 0; i < frames; ++i) {
                double l = d.Samples[i * 2], r = d.Samples[i * 2 + 1];
                lr += l * r;
                ll += l * l;
                rr += r * r;
            }
            correlation = ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
        }
        // A loop's seam is judged per channel: the step from its last sample to its first, against the 99th
        // percentile of its steps inside the file. Up to 1 means the seam is just another step.
        double seam = 0.0;
        if (sound.Loops) {
            for (int c = 0; c < d.Channels; ++c) {
                std::vector<float> steps;
                steps.reserve(frames);
                for (size_t i = 1; i < frames; ++i)
                    steps.push_back(std::abs(d.Samples[i * d.Channels + c] - d.Samples[(i - 1) * d.Channels + c]));
                // Only the value at this rank matters, so a partial sort is enough: with 1000
                // steps it is the one at index 990.
                std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
                // The floor keeps the division below finite when nearly all steps are zero, as in
                // a mostly silent loop.
                double typical = std::max(1e-6f, steps[steps.size() * 99 / 100]);
                double jump = std::abs(d.Samples[c] - d.Samples[(frames - 1) * d.Channels + c]);
                // The worst channel decides. With a typical step of 0.02, a jump of 0.01 scores
                // 0.5 and passes, while 0.03 scores 1.5 and fails.
                seam = std::max(seam, jump / typical);
            }
        }
        // A dash marks a column that doesn't apply: sides need two channels, a seam needs a loop.
        char seamText[16] = "-", sidesText[16] = "-";
        if (d.Channels == 2) std::snprintf(sidesText, sizeof sidesText, "%.2f", correlation);
        if (sound.Loops) std::snprintf(seamText, sizeof seamText, "%.2f", seam);
        std::printf("%-24s %2d %6ld %8.3f %6.1f %6.1f %7.4f %6.0f %5.2f %5.2f %5s %5s\n",
                    file.filename().string().c_str(), d.Channels, d.Frequency, static_cast<double>(frames) / d.Frequency,
                    Db(peak), Db(rms), dc, spectrum.Centroid, spectrum.Low, spectrum.High, sidesText, seamText);
        std::string problem;
        // The first match wins, so a file names one problem at most. The format is checked first
        // because comparing lengths in frames means little if the channels differ. The length must
        // match exactly: 96000 stereo samples must come back as 48000 frames.
        if (d.Channels != sound.Channels || d.Frequency != Rate) problem = "wrong channels or rate";
        else if (frames != sound.Samples.size() / static_cast<size_t>(sound.Channels)) problem = "decoded length differs";
        else if (peak >= 0.999) problem = "clips";
        else if (std::abs(dc) > 0.002) problem = "DC offset";
        else if (sound.Loops && seam > 1.0) problem = "loop seam jumps";
        if (!problem.empty()) {
            std::printf("  %s: %s\n", sound.Path.c_str(), problem.c_str());
            good = false;
        }
    }
    // The count takes in files that failed to decode, but the size adds up only those that were
    // read.
    std::printf("%zu files, %.1f KiB\n", sounds.size(), static_cast<double>(bytes) / 1024.0);
    return good;
}

}  // namespace synth
