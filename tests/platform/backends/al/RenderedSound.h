/*
 * Sound passes through these helpers as vectors of float samples, interleaved when there is more
 * than one channel. Synthesize fills such a vector from a function of time, and the writers
 * quantize or encode it into a file that a decoder can open. The measures run the other way and
 * expect a single channel, so stereo goes through Channel first. No state is shared between calls:
 * each Ogg writer sets up and releases its own encoder and stream. The sample rate is not stored
 * with the samples, so the caller must give the same one to the generator, the writer and the
 * measure.
 */
#pragma once
// Test clips written from code and measures of rendered sound: tones to WAV, and the level (RMS), pitch (zero
// crossings) and strength at one frequency (Goertzel) of a stretch of interleaved stereo samples.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include <ogg/ogg.h>
#include <opus/opus.h>
#include <vorbis/vorbisenc.h>

namespace tesmora::test {

// Default of the rate parameters here. WriteOggOpus has 48000 written into it, so changing this
// value alone would shift the pitch and length of Opus clips made by Tone.
constexpr int SoundRate = 48000;

// Interleaved samples of a clip; `wave` gives each channel's value at a time in seconds.
inline std::vector<float> Synthesize(float seconds, int channels, const std::function<float(int, double)>& wave,
                                     int rate = SoundRate) {
    // Rounded, not truncated: 0.01f lies slightly below a hundredth and must still give 480 frames
    // at 48 kHz.
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    // Frame f of channel c lies at f * channels + c. The time handed to the wave is computed
    // afresh from f, so no error builds up over a long clip.
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                wave(c, static_cast<double>(f) / rate);
    return samples;
}

// Every channel gets the same sine, starting at phase zero. The lambda may capture by reference
// because Synthesize is done with it before it returns.
inline std::vector<float> Tone(float hz, float seconds, int channels = 1, float amplitude = 0.5f) {
    return Synthesize(seconds, channels, [&](int, double t) {
        return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * t));
    });
}

// `bits` 8, 16, 24 or 32 writes integer samples, -32 writes 32-bit floats.
inline void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
                     int bits = 16, int rate = SoundRate) {
    // The sign only selects the kind of sample; both 32 and -32 give 4 bytes each.
    const bool real = bits < 0;
    const int bytes = (real ? -bits : bits) / 8;
    std::vector<unsigned char> data;
    data.reserve(samples.size() * static_cast<size_t>(bytes));
    for (float s : samples) {
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        uint32_t word = 0;
        if (real) {
            const float f = static_cast<float>(v);
            // Copies the bit pattern of the float, so that the byte loop below can treat it like
            // an integer.
            std::memcpy(&word, &f, 4);
        } else {
            // Full scale is 2^(bits-1), as decoders divide by it; +1.0 itself is one step short of it.
            const double full = std::ldexp(1.0, bits - 1);
            // At 16 bits, -1.0 becomes -32768, while +1.0 would be 32768 and is held at 32767, the
            // largest value that fits.
            const auto level = static_cast<int64_t>(std::clamp(std::round(v * full), -full, full - 1.0));
            // For 8 bits, -128..127 moves to 0..255 with silence at 128. Wider negative levels
            // keep their two's complement bits: -1 is 0xFFFFFFFF, whose low two or three bytes are
            // the right 16- or 24-bit value.
            word = bytes == 1 ? static_cast<uint32_t>(level + 128)   // 8-bit samples are unsigned
                              : static_cast<uint32_t>(static_cast<int32_t>(level));
        }
        // Lowest byte first, as WAV requires, by shifting and so independent of the machine's byte
        // order.
        for (int b = 0; b < bytes; ++b) data.push_back(static_cast<unsigned char>(word >> (8 * b)));
    }
    auto u16 = [](std::ofstream& o, uint32_t v) { o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); };
    auto u32 = [&](std::ofstream& o, uint32_t v) {
        u16(o, v & 0xFFFF);
        u16(o, v >> 16);
    };
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk with its
    // header and 8 for the data header make 36, plus the samples.
    u32(out, static_cast<uint32_t>(36 + data.size()));
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    // Format tag: 3 is IEEE float, 1 is integer PCM.
    u16(out, real ? 3 : 1);
    u16(out, static_cast<uint32_t>(channels));
    u32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 48 kHz gives 192000 and 4.
    u32(out, static_cast<uint32_t>(rate * channels * bytes));
    u16(out, static_cast<uint32_t>(channels * bytes));
    u16(out, static_cast<uint32_t>(bytes * 8));
    out.write("data", 4);
    u32(out, static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Encodes the samples as Ogg Vorbis (quality 0.6, variable bit rate), as the content's clips are.
inline bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
                           int rate = SoundRate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ogg_page page;
    ogg_packet packet;
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    // The three headers must come first and in this order. The flush after them forces out the
    // page, so that audio starts on a new one as Vorbis in Ogg requires.
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) writePage();

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t Block = 1024;
    // Has no end condition because one pass with n = 0 must follow the last samples. For 72000
    // frames there are 70 full blocks, one of 320, then the empty pass; an empty clip goes
    // straight to it.
    for (size_t done = 0;; done += Block) {
        const size_t n = done < frames ? std::min(Block, frames - done) : 0;
        if (n > 0) {
            // The library's buffer holds one array per channel, so the interleaved samples are
            // spread out here.
            float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    planes[c][f] = samples[(done + f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        }
        // Must follow the filling of the buffer, to tell the encoder how much of it counts. The
        // closing 0 also lets it give the last packet the true sample count as its position, from
        // which a decoder learns the exact length.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));   // 0 says the end
        // One write may complete no block or several, so blocks, packets and pages are each
        // drained in a loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) writePage();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) writePage();
    // Released in reverse order of dependence: the block and the encoder state refer to the info,
    // which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

// Encodes 48 kHz samples as Ogg Opus: the identification and comment headers, then 20 ms packets, the last page's
// position marking the true end (pre-skip plus the sample count) so a decoder trims the padding.
inline bool WriteOggOpus(const std::filesystem::path& file, const std::vector<float>& samples, int channels) {
    int error = 0;
    OpusEncoder* encoder = opus_encoder_create(48000, channels, OPUS_APPLICATION_AUDIO, &error);
    if (!encoder) return false;
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&lookahead));
    // Used twice, in the header and in the end position. The two must agree, since a decoder
    // subtracts one from the other to get the length.
    const auto preSkip = static_cast<uint32_t>(lookahead);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 2);
    ogg_page page;
    auto writePages = [&](bool flush) {
        // Pageout hands over a page only once enough data has gathered; flush forces one out with
        // whatever is waiting.
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            out.write(reinterpret_cast<const char*>(page.header), page.header_len);
            out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    // Takes the bytes by value, so the packet's pointer stays valid until ogg_stream_packetin has
    // copied them.
    auto put = [&](std::vector<unsigned char> bytes, ogg_int64_t granule, bool first, bool last, long number) {
        ogg_packet packet{};
        packet.packet = bytes.data();
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = first;
        packet.e_o_s = last;
        packet.granulepos = granule;
        packet.packetno = number;
        ogg_stream_packetin(&stream, &packet);
        // Packets 0 and 1 are the headers, and each must end its page before audio begins. The
        // last packet is flushed so that nothing stays behind.
        writePages(first || last || number == 1);
    };
    // Fields are little-endian: the pre-skip is written low byte first, and 0x80, 0xBB reads as
    // 0xBB80 = 48000.
    std::vector<unsigned char> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, static_cast<unsigned char>(channels),
                                       static_cast<unsigned char>(preSkip & 0xFF), static_cast<unsigned char>(preSkip >> 8),
                                       0x80, 0xBB, 0, 0, 0, 0, 0};   // 48000 Hz, no gain, mapping family 0
    put(head, 0, true, false, 0);
    put({'O', 'p', 'u', 's', 'T', 'a', 'g', 's', 4, 0, 0, 0, 't', 'e', 's', 't', 0, 0, 0, 0}, 0, false, false, 1);

    constexpr int Frame = 960;
    const long long frames = static_cast<long long>(samples.size()) / channels;
    const long long end = frames + preSkip;   // the encoder delays its output by the pre-skip
    std::vector<float> block(static_cast<size_t>(Frame * channels));
    std::vector<unsigned char> packet(4000);
    long number = 2;
    // Runs to end, not to frames, so that silence pushes the delayed tail out of the encoder. With
    // 48000 frames and a pre-skip of 312, say, end is 48312 and takes 51 packets.
    for (long long done = 0; done < end; done += Frame) {
        for (int f = 0; f < Frame; ++f)
            for (int c = 0; c < channels; ++c) {
                const long long at = done + f;
                // The encoder takes only whole 20 ms frames, so positions past the clip are filled
                // with zeros.
                block[static_cast<size_t>(f * channels + c)] =
                    at < frames ? samples[static_cast<size_t>(at * channels + c)] : 0.0f;
            }
        const int bytes = opus_encode_float(encoder, block.data(), Frame, packet.data(), 4000);
        if (bytes < 0) break;
        const bool last = done + Frame >= end;
        // A position counts the samples up to the end of the packet, pre-skip included. In the
        // example above the last one says 48312 instead of 51 * 960 = 48960, so a decoder drops
        // 648 padded frames.
        put({packet.begin(), packet.begin() + bytes}, last ? end : done + Frame, false, last, number++);
    }
    writePages(true);
    ogg_stream_clear(&stream);
    opus_encoder_destroy(encoder);
    return static_cast<bool>(out);
}

// One channel (0 left, 1 right) of interleaved stereo, frames [from, to).
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, size_t from = 0,
                                  size_t to = SIZE_MAX) {
    std::vector<float> out;
    // The default SIZE_MAX becomes the clip's end here. A start at or past that end gives an empty
    // vector.
    to = std::min(to, stereo.size() / 2);
    for (size_t f = from; f < to; ++f) out.push_back(stereo[f * 2 + static_cast<size_t>(channel)]);
    return out;
}

inline double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    // An empty stretch counts as silence instead of dividing by zero. A full sine of amplitude 0.5
    // gives about 0.354.
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// A sine crosses zero twice a cycle: the pitch, counted over the whole stretch.
inline double ZeroCrossingHz(const std::vector<float>& samples, int rate = SoundRate) {
    // Zero counts as positive, so a sample exactly on zero is not counted twice: -0.1, 0, 0.1 is
    // one crossing. 440 crossings in 24000 samples are 220 cycles in half a second, or 440 Hz.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(samples.size()) / rate);
}

// Amplitude of the sine at `hz` in the stretch (exact for a whole number of its cycles).
inline double GoertzelAmplitude(const std::vector<float>& samples, double hz, int rate = SoundRate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples) {
        // A resonator tuned to hz: it needs only the last two states, and components at other
        // frequencies do not build up in it.
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude at hz. For a sine of amplitude A over N samples its root is A * N / 2,
    // hence the 2 / N below: 0.5 over 24000 gives 6000, and back to 0.5. Rounding can push a power
    // near zero slightly negative, so it is held at 0 before the root.
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

}  // namespace tesmora::test
